"""The program users run: compute, SVG/DXF export, --help and --version load no Qt library;
PDF goes to the Qt Gui program beside it (clubdeco-pdf), which loads no widgets, print support
or CUPS; the window and printing go to the Qt program (clubdeco-qt). Each must be there."""
import os
import shutil
import tempfile
import unittest

from clubdeco_cli import EXECUTABLE, run

ENTRIES = ["--decimal-separator", ".", "--diameter1", "4.385"]


def opened_libraries(*args, env=None):
    """Runs clubdeco with LD_DEBUG=files; returns the process and the files the loader opened."""
    process = run(*args, env={**(env or {}), "LD_DEBUG": "files"})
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


PDF_PROGRAM = os.path.join(os.path.dirname(os.path.abspath(EXECUTABLE)), "clubdeco-pdf")
WITH_QT = os.path.exists(PDF_PROGRAM)

# What each command is handed to: the window and printing to clubdeco-qt, whatever writes PDF
# or reads artwork without printing to clubdeco-pdf (the stand-ins' exit statuses).
WINDOW, PDF = 42, 43
HANDED_OVER = [
    ("window", [], WINDOW),
    ("print", ["print", "--printer", "B\u00fcro 1", "--shift=-8"], WINDOW),
    ("club print", ["print", "--club", "club.json"], WINDOW),
    ("calibration print", ["calibrate", "--printer", "B\u00fcro 1"], WINDOW),
    ("printer's correction", ["calibrate", "--printer", "B", "--measured", "150.9,149.1"],
     WINDOW),
    ("default printer's correction", ["calibrate", "--show"], WINDOW),
    ("pdf", ["export", "--format", "pdf", "--output", "a b.pdf"], PDF),
    ("pdf tiles", ["export", "--output", "a.pdf", "--layout", "tiles"], PDF),
    ("club pdf", ["export", "--club", "club.json", "--output", "a.pdf"], PDF),
    ("calibration page", ["calibrate", "--output", "page.pdf"], PDF),
    ("named correction", ["calibrate", "--name", "Copy shop", "--measured", "150.9,149.1"],
     PDF),
    ("named printer's correction", ["calibrate", "--printer", "B", "--show"], PDF),
]
# A build without Qt refuses artwork instead of handing it over.
ARTWORK_HANDED_OVER = [
    ("print with artwork", ["print", "--artwork", "a.png"], WINDOW),
    ("svg with artwork", ["export", "--artwork", "a.png", "--output", "a.svg"], PDF),
]


class HandOver(unittest.TestCase):
    def test_without_the_qt_programs_the_window_and_pdf_fail_with_a_message(self):
        with tempfile.TemporaryDirectory(prefix="clubdeco-alone-") as scratch:
            alone = os.path.join(scratch, os.path.basename(EXECUTABLE))
            shutil.copy(EXECUTABLE, alone)
            target = os.path.join(scratch, "a.pdf")
            for name, args, program in [
                    ("window", [], "clubdeco-qt"),
                    ("print", ["print"], "clubdeco-qt"),
                    ("pdf", ["export", *ENTRIES, "--output", target], "clubdeco-pdf")]:
                with self.subTest(name):
                    process = run(*args, executable=alone)
                    self.assertEqual(process.returncode, 1, process.stderr)
                    self.assertIn("Cannot start %s" % program, process.stderr)
            self.assertFalse(os.path.exists(target))
            # What needs no Qt still works alone.
            process = run("compute", *ENTRIES, executable=alone)
            self.assertEqual(process.returncode, 0, process.stderr)

    def test_each_qt_program_gets_the_arguments_and_gives_the_status(self):
        fakes = {name: os.environ.get("CLUBDECO_FAKE_%s_PROGRAM" % name.upper())
                 for name in ("qt", "pdf")}
        if not all(fakes.values()):
            self.fail("CLUBDECO_FAKE_QT_PROGRAM and CLUBDECO_FAKE_PDF_PROGRAM name no "
                      "stand-ins for the Qt programs")
        with tempfile.TemporaryDirectory(prefix="clubdeco-fake-") as scratch:
            program = os.path.join(scratch, os.path.basename(EXECUTABLE))
            shutil.copy(EXECUTABLE, program)
            # Named as the real ones, with the executable's suffix (".exe" on Windows).
            suffix = os.path.splitext(EXECUTABLE)[1]
            for name, fake in fakes.items():
                shutil.copy(fake, os.path.join(scratch, "clubdeco-%s%s" % (name, suffix)))
            for name, args, status in HANDED_OVER + (ARTWORK_HANDED_OVER if WITH_QT else []):
                with self.subTest(name):
                    process = run(*args, executable=program)
                    self.assertEqual(process.returncode, status, process.stderr)
                    self.assertEqual(process.stdout.splitlines(), args)


EXAMPLE_CLUB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples",
                            "club.json")


@unittest.skipUnless(WITH_QT, "a build without Qt has no PDF program")
class PdfProgram(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="clubdeco-pdf-")
        self.addCleanup(shutil.rmtree, self.scratch)
        self.settings = os.path.join(self.scratch, "config")
        self.env = {"XDG_CONFIG_HOME": self.settings, "QT_QPA_PLATFORM": "offscreen"}

    def file(self, name):
        return os.path.join(self.scratch, name)

    def test_what_writes_pdf_loads_qt_gui_without_widgets_printing_or_cups(self):
        process = run("calibrate", "--name", "Copy shop", "--measured", "150.9,149.1",
                      env=self.env)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertIn("Stored for 'Copy shop'", process.stdout)
        cases = [
            ("one page", ["export", *ENTRIES, "--format", "pdf", "--output",
                          self.file("one.pdf")], "one.pdf"),
            ("tiles", ["export", "--diameter1", "40", "--diameter2", "60", "--distance", "40",
                       "--layout", "tiles", "--output", self.file("tiles.pdf")], "tiles.pdf"),
            ("corrected", ["export", *ENTRIES, "--output", self.file("shop.pdf"),
                           "--correct-for", "Copy shop"], "shop.pdf"),
            ("club", ["export", "--club", EXAMPLE_CLUB, "--output", self.file("club.pdf")],
             "club.pdf"),
            ("calibration page", ["calibrate", "--output", self.file("page.pdf")], "page.pdf"),
            ("named correction shown", ["calibrate", "--name", "Copy shop", "--show"], None),
        ]
        for name, args, written in cases:
            with self.subTest(name):
                process, opened = opened_libraries(*args, env=self.env)
                self.assertEqual(process.returncode, 0, process.stderr[-2000:])
                libraries = {os.path.basename(f) for f in opened}
                self.assertTrue(any(f.startswith("libQt6Gui.so") for f in libraries),
                                sorted(libraries))
                for refused in ("libQt6Widgets", "libQt6PrintSupport", "libcups"):
                    self.assertEqual([f for f in libraries if f.startswith(refused)], [],
                                     refused)
                if written:
                    with open(self.file(written), "rb") as pdf:
                        self.assertEqual(pdf.read(5), b"%PDF-")
        self.assertIn("x 0.99404", run("calibrate", "--name", "Copy shop", "--show",
                                       env=self.env).stdout)

    def test_printing_is_handed_on_to_the_window_program(self):
        fake = os.environ.get("CLUBDECO_FAKE_QT_PROGRAM")
        if not fake:
            self.fail("CLUBDECO_FAKE_QT_PROGRAM names no stand-in for the Qt program")
        program = self.file("clubdeco-pdf")
        shutil.copy(PDF_PROGRAM, program)
        shutil.copy(fake, self.file("clubdeco-qt"))
        for name, args, status in HANDED_OVER + ARTWORK_HANDED_OVER:
            if status != WINDOW:
                continue
            with self.subTest(name):
                process = run(*args, executable=program, env=self.env)
                self.assertEqual(process.returncode, WINDOW, process.stderr)
                self.assertEqual(process.stdout.splitlines(), args)


@unittest.skipUnless(WITH_QT, "a build without Qt has no window")
class WindowProgram(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="clubdeco-window-")
        self.addCleanup(shutil.rmtree, self.scratch)
        self.env = {"XDG_CONFIG_HOME": self.scratch, "QT_QPA_PLATFORM": "offscreen",
                    "CLUBDECO_EXIT_AFTER_FIRST_PAINT": "1"}

    def libraries(self, *args):
        process, opened = opened_libraries(*args, env=self.env)
        return process, {os.path.basename(f) for f in opened}

    def test_the_window_starts_without_print_support_or_cups(self):
        process, libraries = self.libraries()
        self.assertEqual(process.returncode, 0, process.stderr[-2000:])
        self.assertTrue(any(f.startswith("libQt6Widgets.so") for f in libraries),
                        sorted(libraries))
        for refused in ("libQt6PrintSupport", "libcups", "clubdeco-printing"):
            self.assertEqual([f for f in libraries if f.startswith(refused)], [], refused)

    def test_printing_loads_the_printing_module(self):
        # Refused (no such queue, or no scheduler), but by the print system.
        for name, args in [("print", ["print", "--printer", "no such printer"]),
                           ("club print", ["print", "--club", EXAMPLE_CLUB, "--printer",
                                           "no such printer"]),
                           ("calibration", ["calibrate", "--printer", "no such printer"])]:
            with self.subTest(name):
                process, libraries = self.libraries(*args)
                self.assertEqual(process.returncode, 1, process.stderr[-2000:])
                self.assertTrue(
                    "not valid" in process.stderr or "CUPS" in process.stderr, process.stderr)
                for needed in ("clubdeco-printing.so", "libQt6PrintSupport.so.6"):
                    self.assertIn(needed, libraries)


if __name__ == "__main__":
    unittest.main()
