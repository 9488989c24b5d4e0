"""The test queues of ./test's CUPS service, or a skip that says why they are missing.

Run alone (ctest in build/ without the services), a printing test skips; under ./test, which
exports CLUBDECO_REQUIRE_SERVICES=1 and starts the services, a missing queue is a failure.
"""
import os
import sys
import unittest

# ctest's SKIP_RETURN_CODE for the printing tests: reported as Skipped, not Passed.
SKIPPED = 77
# Begins the reason of every skip for a missing service.
MISSING = "no print service: "


def required(*names):
    """The values of the environment variables `names`, in order."""
    missing = [n for n in names if not os.environ.get(n)]
    if missing:
        why = (MISSING + "%s unset: the CUPS test queues come from ./test's CUPS service "
               "(source tests/support/services.sh; services_start)" % ", ".join(missing))
        if os.environ.get("CLUBDECO_REQUIRE_SERVICES"):
            raise AssertionError(why)
        raise unittest.SkipTest(why)
    return [os.environ[n] for n in names]


def main():
    """Runs the tests named on the command line (all of the module's by default) as
    unittest.main does, saying each skip's reason, and exits SKIPPED when a test was skipped
    for a missing service and none failed: ctest then shows the test as Skipped, with the
    reason in its output, rather than as Passed."""
    program = unittest.main(module="__main__", verbosity=2, exit=False)
    result = program.result
    if not result.wasSuccessful():
        sys.exit(1)
    missing = [reason for _, reason in result.skipped if reason.startswith(MISSING)]
    if missing:
        print("SKIPPED: %d test(s): %s" % (len(missing), missing[0]))
        sys.exit(SKIPPED)
    sys.exit(0)
