"""Hostile and careless input to the command line, one table per surface: club files, batch
lines, options and output targets. Each row is an input and the message or sound result it
must give: no failure passes for a success, nothing the user keeps is lost, and the terminal
never receives a control sequence from a file."""
import json
import os
import resource
import shutil
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

from clubdeco_cli import EXECUTABLE, run


def sanitized(executable):
    """Whether the program is built with AddressSanitizer, which reserves terabytes of address
    space at start: a limit on the address space stops it before main."""
    with open(executable, "rb") as handle:
        return b"__asan_init" in handle.read()


ADDRESS_LIMIT_SKIP = "AddressSanitizer cannot start under a limit on the address space"

SECTION = {"diameter1": 4.385, "diameter2": 5.97, "distance": 4}


def club_text(name="c", sections=None):
    return json.dumps({"name": name, "sections": sections or [dict(SECTION, name="body")]})


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="clubdeco-hostile-"))
        self.addCleanup(shutil.rmtree, self.dir)

    def club(self, text, name="club.json"):
        path = self.dir / name
        path.write_text(text, encoding="utf-8")
        return path


class ClubFiles(Folder):
    def test_table(self):
        escape = "\x1b]0;pwned\x07\x1b[2J"
        rows = [
            # (what, club text or a path maker, status, start of the message)
            ("escape sequence in the club's name", club_text(name=escape), 1,
             "club.json: the club's name must be one line of text: it holds the control "
             "character U+001B"),
            ("line break in a section's name",
             club_text(sections=[dict(SECTION, name="a\n0\nLINE\n8\n0")]), 1,
             "club.json: section 1: the section's name must be one line of text"),
            ("a name of a line break only", club_text(name="\n"), 1,
             "club.json: the club's name must not be empty"),
            ("a name of a no-break space only", club_text(name="\u00a0"), 1,
             "club.json: the club's name must not be empty"),
            ("-0.0 as a diameter",
             club_text(sections=[dict(SECTION, name="cone", diameter1=-0.0)]), 0, ""),
        ]
        for what, text, status, message in rows:
            with self.subTest(what):
                process = run("compute", "--club", str(self.club(text)))
                self.assertEqual(process.returncode, status, process.stderr)
                self.assertTrue(process.stderr.replace(str(self.dir) + "/", "")
                                .startswith(message), process.stderr)
                self.assertNotIn("\x1b", process.stdout + process.stderr)

    def test_a_directory_says_the_read_error(self):
        process = run("compute", "--club", str(self.dir))
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stderr, "%s: cannot be read: Is a directory\n" % self.dir)

    def test_batch_and_club_together_are_refused(self):
        process = run("compute", "--batch", "--club", str(self.club(club_text())))
        self.assertEqual(process.returncode, 2)
        self.assertIn("give --club or --batch, not both", process.stderr)

    def test_copies_and_guides_do_not_fill_memory(self):
        if sanitized(EXECUTABLE):
            self.skipTest(ADDRESS_LIMIT_SKIP)
        # 100 sections × 1000 copies with every guide: computed without a template per copy,
        # within 512 MB (it took 2.26 GB); laid out, refused before any work.
        sections = [dict(SECTION, name="s%d" % i, copies=1000, stripes=360, bands=100,
                         notches=True) for i in range(100)]
        path = self.club(club_text(sections=sections))
        limit = 512 << 20
        process = subprocess.run(
            [EXECUTABLE, "compute", "--club", str(path), "--json"], capture_output=True,
            text=True, timeout=120,
            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(len(json.loads(process.stdout)["sections"]), 100)
        process = run("export", "--club", str(path), "--format", "svg", "--output",
                      str(self.dir / "out.svg"))
        self.assertEqual(process.returncode, 1)
        self.assertIn("the club has 100000 templates (the copies of all its sections); at "
                      "most 10000 are laid out at once", process.stderr)
        self.assertFalse((self.dir / "out.svg").exists())

    def test_a_drawing_no_vector_file_holds_is_refused_before_packing(self):
        # 10 sections × 1000 copies side by side pass the 214.7 m a vector file holds: told
        # from the templates' area before any packing (no packing report), nothing written.
        sections = [dict(SECTION, name="s%d" % i, copies=1000, stripes=360, bands=100,
                         notches=True) for i in range(10)]
        path = self.club(club_text(sections=sections))
        rows = [
            ("A4 sheets, SVG", ["--format", "svg"],
             "the drawing is too large to write: its templates take at least 1237 pages of A4 "
             "side by side, 272 m, and a vector file holds at most 214.7 m across and down"),
            ("Letter sheets, DXF", ["--format", "dxf", "--paper", "letter"],
             "at least 1281 pages of Letter side by side, 289 m"),
            ("a narrow roll in pieces", ["--format", "svg", "--sheet-width", "50", "--layout",
                                         "pieces"],
             "its templates take a roll at least 2169 m long"),
        ]
        output = self.dir / "out"
        for what, args, message in rows:
            for extra in ([], ["--json"]):
                with self.subTest(what, json=bool(extra)):
                    process = run("export", "--club", str(path), "--output", str(output),
                                  *args, *extra)
                    self.assertEqual(process.returncode, 1, process.stderr)
                    told = (json.loads(process.stdout)["error"] if extra else process.stderr)
                    self.assertIn(message, told)
                    self.assertNotIn("Packed on", process.stderr)
                    self.assertFalse(output.exists())

    def test_pages_of_tiles_are_bounded(self):
        # A club body over several A4 pages, 300 times: more than 500 pages, refused before
        # anything is written.
        path = self.club(club_text(sections=[{"name": "body", "diameter1": 5, "diameter2": 9,
                                              "distance": 20, "copies": 300}]))
        output = self.dir / "out.svg"
        process = run("export", "--club", str(path), "--layout", "tiles", "--output",
                      str(output))
        self.assertEqual(process.returncode, 1)
        self.assertIn("the tiled templates take more than 500 pages; at most that many are "
                      "printed at once", process.stderr)
        self.assertFalse(output.exists())

    def test_running_out_of_memory_is_told_not_an_abort(self):
        if sanitized(EXECUTABLE):
            self.skipTest(ADDRESS_LIMIT_SKIP)
        path = self.club(club_text(name="n" * (64 << 20)))
        limit = 160 << 20
        for args in ([], ["--json"]):
            with self.subTest(args=args):
                process = subprocess.run(
                    [EXECUTABLE, "compute", "--club", str(path), *args], capture_output=True,
                    text=True, timeout=120,
                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
                self.assertEqual(process.returncode, 1, process.stderr[:200])
                message = "Out of memory: the work needs more memory than the system gives"
                if args:
                    self.assertEqual(json.loads(process.stdout),
                                     {"ok": False, "error": message})
                else:
                    self.assertEqual(process.stderr, message + "\n")


class BatchLines(unittest.TestCase):
    def batch(self, stdin):
        return subprocess.run([EXECUTABLE, "compute", "--batch"], stdin=stdin,
                              capture_output=True, timeout=60)

    def test_table(self):
        long_line = '{"diameter1": "' + "x" * (1 << 20)  # no closing quote
        rows = [
            ('{"diameter1": "4", "diameter1": "5"}',
             "line 1: field 'diameter1' is given twice"),
            ('{"decimal_separator": "\\u0000"}',
             "line 1: '\\u0000' cannot be the decimal separator: it must be one character other than "
             "a digit, a sign, E, a space or a control character"),
            ('{"diameter1": "4\\u0000x"}',
             "'4\\u0000x' is not a valid floating point value"),
            ('{"diameter1": "\\u001b[2J"}', "'\\u001B[2J' is not a valid floating point value"),
            ('{"diameter1": "%s"}' % ("9" * 5000 + "x"),
             "'" + "9" * 80 + "…' is not a valid floating point value"),
        ]
        for line, message in rows:
            with self.subTest(line[:40]):
                process = subprocess.run(
                    [EXECUTABLE, "compute", "--batch", "--decimal-separator", "."],
                    input=(line + "\n").encode(), capture_output=True, timeout=60)
                self.assertEqual(process.returncode, 1)
                out = json.loads(process.stdout)
                self.assertEqual(out["error"], message)
        with self.subTest("a line of a megabyte"):
            process = subprocess.run([EXECUTABLE, "compute", "--batch"],
                                     input=(long_line + "\n").encode(), capture_output=True,
                                     timeout=60)
            error = json.loads(process.stdout)["error"]
            self.assertLess(len(error), 300)
            self.assertTrue(error.endswith("…'"), error)

    def test_a_read_error_is_no_end_of_input(self):
        with tempfile.TemporaryDirectory() as folder:
            descriptor = os.open(folder, os.O_RDONLY)
            try:
                process = self.batch(descriptor)
            finally:
                os.close(descriptor)
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stderr.decode(), "Cannot read standard input: Is a directory\n")


class Options(unittest.TestCase):
    def test_pix_per_mm_must_be_a_resolution(self):
        for value in ["-1,-1", "0,0", "1e308,1e308", "nan,1"]:
            with self.subTest(value):
                process = run("compute", "--pix-per-mm", value)
                self.assertEqual(process.returncode, 2, process.stderr)
                self.assertIn("--pix-per-mm", process.stderr)
        self.assertEqual(run("compute", "--pix-per-mm", "47.244,47.244").returncode, 0)


class OutputTargets(Folder):
    def export(self, output, *args):
        return run("export", "--decimal-separator", ".", "--format", "svg", "--output",
                   str(output), *args)

    def test_the_club_file_being_read_is_not_replaced(self):
        original = club_text()
        makers = [
            ("the same name", lambda club: club),
            ("a symbolic link", lambda club: (self.dir / "link.svg").symlink_to(club)
             or self.dir / "link.svg"),
            ("a hard link", lambda club: os.link(club, self.dir / "hard.svg")
             or self.dir / "hard.svg"),
        ]
        for what, make in makers:
            with self.subTest(what):
                club = self.club(original, "mine-%d.json" % len(os.listdir(self.dir)))
                output = make(club)
                process = self.export(output, "--club", str(club))
                self.assertEqual(process.returncode, 1)
                self.assertIn("it is the club file being read", process.stderr)
                self.assertEqual(club.read_text(), original)

    def test_a_read_only_target_needs_force(self):
        target = self.dir / "pattern.svg"
        target.write_text("earlier")
        os.chmod(target, 0o444)
        process = self.export(target)
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stderr, "Cannot write '%s': it is read-only\nhint: --force "
                         "replaces it all the same\n" % target)
        self.assertEqual(target.read_text(), "earlier")
        process = self.export(target, "--force")
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertTrue(target.read_text().startswith("<?xml"))
        self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o444)

    def test_a_near_cylinder_exports_alone(self):
        for fmt in ("svg", "dxf"):
            with self.subTest(fmt):
                target = self.dir / ("near." + fmt)
                process = run("export", "--decimal-separator", ".", "--format", fmt,
                              "--diameter1", "2.6", "--diameter2", "2.601", "--distance", "14",
                              "--output", str(target))
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertTrue(target.stat().st_size > 0)


if __name__ == "__main__":
    unittest.main()
