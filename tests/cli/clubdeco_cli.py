"""Runs the clubdeco executable the way scripts do, for the command-line tests.

CLUBDECO names the executable. CLUBDECO_WRAPPER, when set, is a program that runs it (Wine for
a Windows build: "wine64"). CLUBDECO_REFERENCE, when set, names another build of clubdeco (the
Linux one, when CLUBDECO is the Windows one): every run is made with it too, and its status,
output and messages must be the same, byte for byte."""
import json
import locale as _locale
import os
import shlex
import subprocess

EXECUTABLE = os.environ.get("CLUBDECO", "clubdeco")
WRAPPER = shlex.split(os.environ.get("CLUBDECO_WRAPPER", ""))
REFERENCE = os.environ.get("CLUBDECO_REFERENCE")


class DifferentOutput(AssertionError):
    """The executable and the reference build answered the same command differently."""


def _text(data):
    # As subprocess's text mode reads it: the locale's encoding, universal newlines.
    text = data.decode(_locale.getpreferredencoding(False))
    return text.replace("\r\n", "\n").replace("\r", "\n")


def compare_with_reference(args, process, environment):
    """Runs the reference build with args; raises DifferentOutput unless it answers as
    `process` (bytes) did."""
    reference = subprocess.run([REFERENCE, *args], capture_output=True, env=environment,
                               timeout=60)
    for what in ("returncode", "stdout", "stderr"):
        if getattr(process, what) != getattr(reference, what):
            raise DifferentOutput("%s differs for %r:\n  %s: %r\n  reference: %r" % (
                what, list(args), EXECUTABLE, getattr(process, what),
                getattr(reference, what)))


def run(*args, env=None, locale="C.UTF-8", executable=None):
    """Runs clubdeco (or `executable`) with args (no shell) in a plain locale; returns the
    CompletedProcess."""
    environment = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    environment.pop("LANG", None)
    if locale is not None:
        environment["LANG"] = locale
    environment.update(env or {})
    process = subprocess.run([*WRAPPER, executable or EXECUTABLE, *args], capture_output=True,
                             env=environment, timeout=60)
    if REFERENCE and executable is None:
        compare_with_reference(args, process, environment)
    return subprocess.CompletedProcess(process.args, process.returncode, _text(process.stdout),
                                       _text(process.stderr))


def run_json(*args, **kwargs):
    """Runs `compute --json` with args; returns (process, decoded object)."""
    process = run("compute", "--json", *args, **kwargs)
    return process, json.loads(process.stdout)


def locale_available(name):
    """Whether the C library can load the named locale."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower()
    return name.lower().replace("utf-8", "utf8") in listed.replace("utf-8", "utf8")
