"""Runs the clubdeco executable the way scripts do, for the command-line tests."""
import json
import os
import subprocess

EXECUTABLE = os.environ.get("CLUBDECO", "clubdeco")


def run(*args, env=None, locale="C.UTF-8", executable=None):
    """Runs clubdeco (or `executable`) with args (no shell) in a plain locale; returns the
    CompletedProcess."""
    environment = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    environment.pop("LANG", None)
    if locale is not None:
        environment["LANG"] = locale
    environment.update(env or {})
    return subprocess.run([executable or EXECUTABLE, *args], capture_output=True, text=True,
                          env=environment, timeout=60)


def run_json(*args, **kwargs):
    """Runs `compute --json` with args; returns (process, decoded object)."""
    process = run("compute", "--json", *args, **kwargs)
    return process, json.loads(process.stdout)


def locale_available(name):
    """Whether the C library can load the named locale."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower()
    return name.lower().replace("utf-8", "utf8") in listed.replace("utf-8", "utf8")
