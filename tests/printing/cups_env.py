"""The test queues of ./test's CUPS service, or a skip that says why they are missing.

Run alone (ctest in build/ without the services), a printing test skips; under ./test, which
exports CLUBDECO_REQUIRE_SERVICES=1 and starts the services, a missing queue is a failure.
"""
import os
import unittest


def required(*names):
    """The values of the environment variables `names`, in order."""
    missing = [n for n in names if not os.environ.get(n)]
    if missing:
        why = ("%s unset: the CUPS test queues come from ./test's CUPS service "
               "(source tests/support/services.sh; services_start)" % ", ".join(missing))
        if os.environ.get("CLUBDECO_REQUIRE_SERVICES"):
            raise AssertionError(why)
        raise unittest.SkipTest(why)
    return [os.environ[n] for n in names]
