"""One option grammar and one output path: formats from names and extensions in any case,
lengths in the entries' separator, options a club file sets refused with --club, repeats
refused, "--output -" for every writer, the size warning and the window without a display."""
import json
import os
import subprocess
import tempfile
import unittest

from clubdeco_cli import EXECUTABLE, locale_available, run

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "club.json")
# PDF, printing and the window are the Qt program's, beside the command line in a Qt build.
QT_PROGRAM = os.path.join(os.path.dirname(os.path.abspath(EXECUTABLE)), "clubdeco-qt")
HAS_QT = os.path.exists(QT_PROGRAM)
BODY = ["--diameter1", "5", "--diameter2", "9", "--distance", "20"]
COMMA = os.environ.get("CLUBDECO_TEST_LOCALE", "de_DE.UTF-8")


def run_bytes(*args, cwd=None, env=None):
    environment = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    environment["LANG"] = "C.UTF-8"
    environment.update(env or {})
    return subprocess.run([EXECUTABLE, *args], capture_output=True, cwd=cwd, env=environment,
                          timeout=120)


class OutputToStandardOutput(unittest.TestCase):
    # Each writer with "--output -": the file's bytes on standard output, no file named "-".
    WRITERS = [
        ("svg", ["export", "--format", "svg"], b"<?xml", False),
        ("dxf", ["export", "--format", "dxf"], b"0\nSECTION", False),
        ("section svg", ["export", "--format", "SVG", "--stripes", "4"], b"<?xml", False),
        ("club svg", ["export", "--club", EXAMPLE, "--format", "svg"], b"<?xml", False),
        ("club dxf", ["export", "--club", EXAMPLE, "--format", "dxf"], b"0\nSECTION", False),
        ("one-page pdf", ["export", "--format", "pdf"], b"%PDF-", True),
        ("tiles", ["export", "--format", "pdf", "--layout", "tiles", *BODY], b"%PDF-", True),
        ("pieces", ["export", "--format", "pdf", "--layout", "pieces", *BODY], b"%PDF-", True),
        ("club pdf", ["export", "--club", EXAMPLE, "--format", "pdf"], b"%PDF-", True),
        ("calibration page", ["calibrate"], b"%PDF-", True),
    ]

    def test_every_writer_writes_its_bytes_to_standard_output(self):
        for name, args, start, needs_qt in self.WRITERS:
            if needs_qt and not HAS_QT:
                continue
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                process = run_bytes(*args, "--output", "-", cwd=folder)
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertTrue(process.stdout.startswith(start), process.stdout[:40])
                if start == b"%PDF-":
                    self.assertTrue(process.stdout.rstrip().endswith(b"%%EOF"))
                self.assertEqual(os.listdir(folder), [])


class FormatFromTheExtension(unittest.TestCase):
    def test_extensions_and_names_in_any_case(self):
        cases = [("a.SVG", [], b"<?xml"), ("a.Dxf", [], b"0\nSECTION"),
                 ("a.svg", ["--format", "SVG"], b"<?xml"),
                 ("a.out", ["--format", "Dxf"], b"0\nSECTION"),
                 ("a.PDF", [], b"%PDF-")]
        for club in (False, True):
            for output, args, start in cases:
                if start == b"%PDF-" and not HAS_QT:
                    continue
                with self.subTest(output=output, args=args, club=club), \
                        tempfile.TemporaryDirectory() as folder:
                    extra = ["--club", os.path.abspath(EXAMPLE)] if club else []
                    process = run_bytes("export", *extra, *args, "--output", output, cwd=folder)
                    self.assertEqual(process.returncode, 0, process.stderr)
                    with open(os.path.join(folder, output), "rb") as written:
                        self.assertTrue(written.read().startswith(start))

    def test_unknown_formats_are_misuse(self):
        for club in (False, True):
            extra = ["--club", EXAMPLE] if club else []
            for args, message in [(["--output", "a.png"], "Unknown export format 'png'"),
                                  (["--output", "a.svg", "--format", "PNG"],
                                   "Unknown export format 'PNG'"),
                                  (["--output", "pattern"], "export needs --format")]:
                with self.subTest(args=args, club=club):
                    process = run("export", *extra, *args)
                    self.assertEqual(process.returncode, 2, process.stderr)
                    self.assertIn(message, process.stderr)


class OptionGrammar(unittest.TestCase):
    def test_options_a_club_file_sets_are_refused_with_club(self):
        entries = (["--shift", "-8"], ["--diameter1", "5"], ["--diameter2", "9"],
                   ["--distance", "20"], ["--cylinder-ok"])
        guides = (["--stripes", "4"], ["--bands", "2"], ["--notches"])
        for command, options in ((["export", "--format", "svg", "--output", "club.svg"],
                                  entries + guides), (["compute"], entries)):
            for option in options:
                with self.subTest(option=option[0], command=command[0]), \
                        tempfile.TemporaryDirectory() as folder:
                    process = run_bytes(*command, "--club", os.path.abspath(EXAMPLE), *option,
                                        cwd=folder)
                    self.assertEqual(process.returncode, 2, process.stderr)
                    message = process.stderr.decode()
                    self.assertIn(option[0], message)
                    self.assertIn("the club file sets it per section", message)
                    self.assertEqual(os.listdir(folder), [])

    def test_a_repeated_option_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            process = run_bytes("export", "--format", "svg", "--format", "dxf", "--output",
                                "o.svg", cwd=folder)
            self.assertEqual(process.returncode, 2)
            self.assertIn(b"'--format' is given twice", process.stderr)
            self.assertEqual(os.listdir(folder), [])
        process = run("compute", "--json", "--json")
        self.assertEqual(process.returncode, 2)

    def test_names_in_any_case(self):
        club = ["--club", os.path.abspath(EXAMPLE), "--format", "svg"]
        cases = [club + ["--paper", "A4"], club + ["--paper", "A3"],
                 club + ["--layout", "PAGE"], club + ["--layout", "Pieces"]]
        if HAS_QT:
            cases += [["--format", "PDF", "--paper", "A3", "--layout", "Tiles", *BODY]]
        for args in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as folder:
                process = run_bytes("export", *args, "--output", "out", cwd=folder)
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertEqual(os.listdir(folder), ["out"])

    def test_refusals_share_one_wording(self):
        for args, message in [
                (["--margin", "x"], "--margin takes a length in mm of 0 or more, not 'x'"),
                (["--overlap", "7,5"], "--overlap takes a length in mm of 0 or more, not '7,5'"),
                (["--sheet-width", "20"],
                 "--sheet-width takes a length in mm from 50 to 5000, not '20'"),
                (["--paper", "a5"], "--paper takes a4|letter|a3|legal|mat12x12|mat12x24, not 'a5'")]:
            with self.subTest(args=args):
                process = run("export", "--club", EXAMPLE, "--format", "svg", "--output",
                              "/nonexistent/c.svg", *args)
                self.assertEqual(process.returncode, 2, process.stderr)
                self.assertIn(message, process.stderr)

    @unittest.skipUnless(locale_available(COMMA), COMMA + " is not generated")
    def test_lengths_take_the_entries_separator(self):
        # In a comma locale "--margin 7,5" is the C locale's "7.5"; the point works in both.
        runs = []
        for locale, margin in (("C.UTF-8", "7.5"), (COMMA, "7,5"), (COMMA, "7.5")):
            with tempfile.TemporaryDirectory() as folder:
                process = run_bytes("export", "--club", os.path.abspath(EXAMPLE), "--format",
                                    "svg", "--output", "c.svg", "--json", "--margin", margin,
                                    "--sheet-width", margin.replace("7", "600", 1),
                                    # the first packing: a search cut short by the clock
                                    # may end anywhere
                                    "--pack-seconds", "0",
                                    cwd=folder, env={"LC_ALL": locale})
                self.assertEqual(process.returncode, 0, process.stderr)
                with open(os.path.join(folder, "c.svg"), "rb") as written:
                    runs.append((process.stdout, written.read()))
        self.assertEqual(runs[0], runs[1])
        self.assertEqual(runs[0], runs[2])
        # The C locale has no comma separator: "7,5" is refused there.
        process = run("export", "--club", EXAMPLE, "--format", "svg", "--output", "c.svg",
                      "--margin", "7,5")
        self.assertEqual(process.returncode, 2)

    def test_a_huge_overlap_is_told_as_itself(self):
        if not HAS_QT:
            self.skipTest("PDF pages need the Qt program")
        process = run("export", "--format", "pdf", "--output", "-", "--layout", "tiles",
                      "--overlap", "1e308", *BODY)
        self.assertEqual(process.returncode, 1)
        self.assertIn("The overlap of 1e+308 mm must be shorter", process.stderr)


class SizeWarning(unittest.TestCase):
    MM = ["--diameter1", "40", "--diameter2", "90", "--distance", "200"]

    def test_a_template_typed_in_mm_is_warned_of_and_still_made(self):
        process = run("compute", *self.MM)
        self.assertEqual(process.returncode, 0)
        line, = process.stderr.splitlines()
        self.assertRegex(line, r"^warning: this template is \d+\.\d\d m wide and \d+\.\d\d m "
                               r"tall; the entries are in cm — were they typed in mm\?$")
        self.assertIn("Upper dist.:", process.stdout)
        data = json.loads(run("compute", "--json", *self.MM).stdout)
        self.assertEqual(data["warnings"], [line[len("warning: "):]])
        with tempfile.TemporaryDirectory() as folder:
            process = run_bytes("export", "--format", "svg", "--output", "a.svg", *self.MM,
                                cwd=folder)
            self.assertEqual(process.returncode, 0)
            self.assertTrue(process.stderr.startswith(b"warning: this template is"))
            self.assertEqual(os.listdir(folder), ["a.svg"])

    def test_the_warning_goes_into_the_page_report(self):
        if not HAS_QT:
            self.skipTest("PDF pages need the Qt program")
        process = run("export", "--format", "pdf", "--output", "/dev/null/x.pdf", "--json",
                      "--layout", "tiles", *self.MM)
        data = json.loads(process.stdout)
        self.assertTrue(data["warnings"][0].startswith("this template is"))

    def test_no_warning_for_a_club_body(self):
        for command in (["compute"], ["compute", "--json"]):
            process = run(*command, *BODY)
            self.assertEqual(process.returncode, 0)
            self.assertEqual(process.stderr, "")
            self.assertNotIn("warnings", process.stdout)


@unittest.skipUnless(HAS_QT, "the window is the Qt program's")
class NoDisplay(unittest.TestCase):
    def test_the_window_without_a_display_says_so(self):
        for platform in (None, "xcb", "wayland", "wayland;xcb:option=1"):
            with self.subTest(platform=platform):
                environment = {k: v for k, v in os.environ.items()
                               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
                if platform:
                    environment["QT_QPA_PLATFORM"] = platform
                process = subprocess.run([EXECUTABLE], capture_output=True, text=True,
                                         env=environment, timeout=60)
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertEqual(process.stderr,
                                 "no display to open the window on: set DISPLAY, or use a "
                                 "command such as 'clubdeco compute'\n")


if __name__ == "__main__":
    unittest.main()
