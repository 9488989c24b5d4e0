"""Two builds of clubdeco give the same bytes: `compute --json` and the exported SVG and DXF of
the export tests' clubs, from CLUBDECO (run through CLUBDECO_WRAPPER, e.g. the Windows build
under Wine) and from CLUBDECO_REFERENCE (the Linux build). The compute tests themselves compare
every run the same way when CLUBDECO_REFERENCE is set (clubdeco_cli.run)."""
import os
import subprocess
import tempfile
import unittest

from clubdeco_cli import EXECUTABLE, REFERENCE, WRAPPER, run
from export_readers_test import CASES

FORMATS = ["svg", "dxf"]


class SameAsReference(unittest.TestCase):
    def setUp(self):
        if not REFERENCE:
            self.fail("CLUBDECO_REFERENCE names no build to compare with")

    def test_compute_json(self):
        for name, entries in CASES:
            with self.subTest(club=name):
                # run() compares the two builds' bytes and fails on any difference.
                process = run("compute", "--json", "--decimal-separator", ".", *entries)
                self.assertEqual(process.returncode, 0, process.stderr)

    def test_exported_files(self):
        environment = dict(os.environ, LC_ALL="C.UTF-8")
        with tempfile.TemporaryDirectory() as folder:
            for (name, entries) in CASES:
                for extension in FORMATS:
                    with self.subTest(club=name, format=extension):
                        files = {}
                        for build, command in (("tested", [*WRAPPER, EXECUTABLE]),
                                               ("reference", [REFERENCE])):
                            # A name relative to the folder reads the same on both systems.
                            output = "%s.%s" % (build, extension)
                            process = subprocess.run(
                                [*command, "export", "--decimal-separator", ".", "--format",
                                 extension, "--output", output, *entries],
                                capture_output=True, env=environment, cwd=folder, timeout=60)
                            self.assertEqual(process.returncode, 0, process.stderr)
                            with open(os.path.join(folder, output), "rb") as f:
                                files[build] = f.read()
                        self.assertGreater(len(files["reference"]), 0)
                        self.assertEqual(files["tested"], files["reference"])
                        self.assertEqual(sorted(os.listdir(folder)),
                                         sorted(["tested.%s" % extension,
                                                 "reference.%s" % extension]))
                        for leftover in os.listdir(folder):
                            os.remove(os.path.join(folder, leftover))

    def test_files_on_standard_output(self):
        # Byte for byte on a pipe too: no "\r\n" from a text-mode stream.
        for extension in FORMATS:
            with self.subTest(format=extension):
                process = run("export", "--decimal-separator", ".", "--format", extension,
                              "--output", "-")
                self.assertEqual(process.returncode, 0, process.stderr)


if __name__ == "__main__":
    unittest.main()
