"""The program users run: compute, SVG/DXF export, --help and --version load no Qt library;
the window, print and PDF go to the Qt program beside it, which must be there."""
import os
import shutil
import tempfile
import unittest

from clubdeco_cli import EXECUTABLE, run

ENTRIES = ["--decimal-separator", ".", "--diameter1", "4.385"]


def opened_libraries(*args):
    """Runs clubdeco with LD_DEBUG=files; returns the process and the files the loader opened."""
    process = run(*args, env={"LD_DEBUG": "files"})
    opened = [line.split("file=", 1)[1].split()[0] for line in process.stderr.splitlines()
              if "file=" in line]
    return process, opened


class QtFree(unittest.TestCase):
    def test_commands_without_a_window_load_no_qt(self):
        with tempfile.TemporaryDirectory(prefix="clubdeco-program-") as scratch:
            for name, args in [
                ("compute", ["compute", *ENTRIES]),
                ("compute --json", ["compute", "--json", *ENTRIES]),
                ("export svg", ["export", *ENTRIES, "--output", os.path.join(scratch, "a.svg")]),
                ("export dxf", ["export", *ENTRIES, "--format", "dxf", "--output",
                                os.path.join(scratch, "a")]),
                ("help", ["--help"]),
                ("version", ["--version"]),
                ("usage error", ["export", "--format", "png", "--output", "a.png"]),
            ]:
                with self.subTest(name):
                    process, opened = opened_libraries(*args)
                    self.assertIn(process.returncode, (0, 2), process.stderr[-2000:])
                    self.assertTrue(opened, "LD_DEBUG showed no library at all")
                    self.assertEqual([f for f in opened if "libQt6" in f], [])
            self.assertTrue(os.path.getsize(os.path.join(scratch, "a.svg")) > 0)
            self.assertTrue(os.path.getsize(os.path.join(scratch, "a")) > 0)


class HandOver(unittest.TestCase):
    def test_without_the_qt_program_the_window_and_pdf_fail_with_a_message(self):
        with tempfile.TemporaryDirectory(prefix="clubdeco-alone-") as scratch:
            alone = os.path.join(scratch, "clubdeco")
            shutil.copy(EXECUTABLE, alone)
            target = os.path.join(scratch, "a.pdf")
            for name, args in [("window", []),
                               ("pdf", ["export", *ENTRIES, "--output", target])]:
                with self.subTest(name):
                    process = run(*args, executable=alone)
                    self.assertEqual(process.returncode, 1, process.stderr)
                    self.assertIn("Cannot start clubdeco-qt", process.stderr)
            self.assertFalse(os.path.exists(target))
            # What needs no Qt still works alone.
            process = run("compute", *ENTRIES, executable=alone)
            self.assertEqual(process.returncode, 0, process.stderr)


if __name__ == "__main__":
    unittest.main()
