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

# PDF files and artwork are written and read by the Qt program, which a Qt-free build has not.
WITH_QT = os.path.exists(os.path.join(os.path.dirname(EXECUTABLE), "clubdeco-qt"))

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

    def test_long_texts_are_quoted_by_their_start(self):
        # A field name, a number or a token of 100 000 characters is quoted by its first 80
        # and "…", wherever the file's reader or its rules refuse it.
        long_digits = "9" * 100000
        body = '{"name": "b", "diameter1": 4, "diameter2": 5, "distance": 4'
        rows = [
            ("an unknown field", '{"name": "c", "%s": 1, "sections": []}' % ("k" * 100000),
             "unknown field '" + "k" * 80 + "…' (the fields are"),
            ("a number past the reader's range",
             '{"name": "c", "sections": [%s, "copies": %s}]}' % (body, long_digits),
             "number overflow parsing '" + "9" * 80 + "…'"),
            ("copies of a long fraction",
             '{"name": "c", "sections": [%s, "copies": 0.%s1}]}' % (body, "0" * 100000),
             "copies must be a whole number from 1 to 1000, not 0." + "0" * 78 + "…"),
            ("a profile method", '{"name": "c", "sections": [{"name": "p", "profile": '
             '[{"diameter": 3}, {"diameter": 4, "distance": 3}], "method": "%s"}]}'
             % ("m" * 100000), 'method must be "bands", "gores" or "auto", not "' + "m" * 80
             + '…"'),
        ]
        for what, text, message in rows:
            with self.subTest(what):
                process = run("compute", "--club", str(self.club(text)))
                self.assertEqual(process.returncode, 1, process.stderr[:300])
                self.assertIn(message, process.stderr)
                self.assertLess(len(process.stderr), 400)

    def test_a_file_that_never_ends_is_refused_by_its_length(self):
        # /dev/zero was read into memory without end (16 GB in 20 s).
        for args in ([], ["--json"]):
            with self.subTest(args=args):
                process = run("compute", "--club", "/dev/zero", *args)
                self.assertEqual(process.returncode, 1, process.stderr)
                message = ("/dev/zero: cannot be read: it is longer than 256 MB, more than any "
                           "club file holds")
                if args:
                    self.assertEqual(json.loads(process.stdout)["error"], message)
                else:
                    self.assertEqual(process.stderr, message + "\n")

    def test_a_directory_says_the_read_error(self):
        process = run("compute", "--club", str(self.dir))
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stderr, "%s: cannot be read: Is a directory\n" % self.dir)

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("setpriv"),
                         "needs root to run the program as another user")
    def test_an_unreadable_file_says_the_read_error(self):
        # Root reads any file: the program runs as nobody, for whom the file is unreadable.
        path = self.club(club_text())
        os.chmod(path, 0)
        os.chmod(self.dir, 0o755)
        process = subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                  EXECUTABLE, "compute", "--club", str(path)],
                                 capture_output=True, text=True, timeout=60)
        if "cannot be read" not in process.stderr:
            self.skipTest("nobody cannot run the program here: " + process.stderr[:200])
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stderr, "%s: cannot be read: Permission denied\n" % path)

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

    def test_a_roll_packs_at_most_1000_templates(self):
        # 1001 templates along a roll: refused before any packing (a roll's packing grows
        # faster than a sheet's: 3000 gores had not finished after 100 s), nothing written.
        path = self.club(club_text(sections=[dict(SECTION, name="a", copies=1000),
                                             dict(SECTION, name="b", copies=1)]))
        output = self.dir / "out.svg"
        for extra in ([], ["--json"]):
            with self.subTest(json=bool(extra)):
                process = run("export", "--club", str(path), "--sheet-width", "600",
                              "--output", str(output), *extra)
                self.assertEqual(process.returncode, 1, process.stderr)
                told = json.loads(process.stdout)["error"] if extra else process.stderr
                self.assertIn("1001 templates to pack along a roll; at most 1000 are packed "
                              "along one", told)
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

    def test_margins_that_meet_are_told_as_the_margins(self):
        # Club sheets whose margins leave no printable area: the margin is named, never a
        # negative or infinite area, and a roll only where one was asked for.
        path = self.club(club_text())
        rows = [
            ("a4 pdf, 200 mm", ["--format", "pdf", "--margin", "200"],
             "A margin of 200.0 mm leaves nothing of a4 paper to print on."),
            ("a4 svg, 1e308 mm", ["--format", "svg", "--margin", "1e308"],
             "A margin of 1e+308 mm leaves nothing of a4 paper to print on."),
            ("mat pdf, 160 mm", ["--format", "pdf", "--paper", "mat12x12", "--margin", "160"],
             "A margin of 160.0 mm leaves nothing of mat12x12 paper to print on."),
            ("50 mm roll, 30 mm", ["--format", "svg", "--sheet-width", "50", "--margin", "30"],
             "A margin of 30.0 mm leaves nothing of a 50.0 mm roll to print on."),
            ("50 mm roll, 1e308 mm",
             ["--format", "dxf", "--sheet-width", "50", "--margin", "1e308"],
             "A margin of 1e+308 mm leaves nothing of a 50.0 mm roll to print on."),
        ]
        for what, args, message in rows:
            if "pdf" in args and not WITH_QT:
                continue
            with self.subTest(what):
                output = self.dir / "out"
                process = run("export", "--decimal-separator", ".", "--club", str(path),
                              "--output", str(output), *args)
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertEqual(process.stderr, "%s: %s\n" % (path, message))
                self.assertFalse(output.exists())
                process = run("export", "--decimal-separator", ".", "--club", str(path),
                              "--output", str(output), "--json", *args)
                self.assertEqual(json.loads(process.stdout)["error"], "%s: %s" % (path, message))

    def test_stripe_pieces_are_bounded(self):
        # Every stripe of every copy is a template to pack: 100 copies × 360 stripes are
        # refused at once (the packing ran for minutes and took 700 MB).
        rows = [
            ("straight stripes", dict(SECTION, name="s", copies=100, stripes=360), 36000),
            ("a spiral", dict(SECTION, name="s", copies=1000,
                              spiral={"starts": 24, "pitch": 6}), 24000),
        ]
        for what, section, count in rows:
            with self.subTest(what):
                path = self.club(club_text(sections=[section]))
                output = self.dir / "out.svg"
                process = run("export", "--club", str(path), "--stripe-pieces", "--output",
                              str(output))
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertEqual(process.stderr.splitlines()[0],
                                 "%s: the stripe pieces make %d templates (the stripes of "
                                 "every copy); at most 10000 are laid out at once"
                                 % (path, count))
                self.assertFalse(output.exists())

    def test_sheets_past_the_device_range_are_told_without_a_packing_report(self):
        # 1000 bodies in pieces make 2000 A4 sheets side by side, 420 m: the limit is named,
        # and no packing is reported for a drawing that was never written.
        path = self.club(club_text(sections=[{"name": "body", "diameter1": 5, "diameter2": 9,
                                              "distance": 20, "copies": 1000}]))
        for fmt in ("svg", "dxf"):
            with self.subTest(fmt):
                output = self.dir / ("out." + fmt)
                process = run("export", "--club", str(path), "--layout", "pieces",
                              "--pack-seconds", "0", "--output", str(output))
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertEqual(process.stderr, "The drawing is too large to write: a vector "
                                 "file holds at most 214.7 m across and down\n")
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

    def test_a_line_past_the_longest_is_refused_and_the_next_computed(self):
        # A line of 257 MB (standard input from /dev/zero took 10 GB in 10 s): refused by its
        # length, read past, and the lines after it computed as ever.
        process = subprocess.Popen([EXECUTABLE, "compute", "--batch", "--decimal-separator", "."],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        try:
            process.stdin.write(b'{"diameter1": "')
            chunk = b"x" * (1 << 20)
            for _ in range(257):
                process.stdin.write(chunk)
            process.stdin.write(b'"}\n{"diameter1": "4"}\n')
            out, _ = process.communicate(timeout=120)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.assertEqual(process.returncode, 1)
        lines = out.decode().splitlines()
        self.assertEqual(len(lines), 2)
        self.assertEqual(json.loads(lines[0]),
                         {"ok": False,
                          "error": "line 1: it is longer than 256 MB, more than any entries need"})
        self.assertTrue(json.loads(lines[1])["ok"])

    def test_a_read_error_is_no_end_of_input(self):
        with tempfile.TemporaryDirectory() as folder:
            descriptor = os.open(folder, os.O_RDONLY)
            try:
                process = self.batch(descriptor)
            finally:
                os.close(descriptor)
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stderr.decode(), "Cannot read standard input: Is a directory\n")

    @unittest.skipUnless(os.environ.get("FAIL_STANDARD_INPUT"), "needs the preload library")
    def test_a_read_error_part_way_is_told_after_the_lines_before_it(self):
        # 100 000 lines whose reading fails with EIO after 832 of them (as it was found): the
        # lines read are answered, then the error is told with exit 1, never taken for the end.
        line = b'{"diameter1": "4.385", "diameter2": "5.97", "distance": "4"}\n'
        for what, stdin, after, answered in [
                ("part-way, as found", line * 100000, 832 * len(line), 832),
                ("at once", line, 0, 0),
                ("within a line", line * 3, len(line) + 5, 1)]:
            with self.subTest(what):
                env = dict(os.environ, LD_PRELOAD=os.environ["FAIL_STANDARD_INPUT"],
                           FAIL_STANDARD_INPUT_AFTER=str(after))
                process = subprocess.run([EXECUTABLE, "compute", "--batch", "--decimal-separator",
                                          "."], input=stdin, capture_output=True, timeout=60,
                                         env=env)
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertEqual(process.stderr.decode(),
                                 "Cannot read standard input: Input/output error\n")
                lines = process.stdout.decode().splitlines()
                self.assertEqual(len(lines), answered)
                self.assertTrue(all(json.loads(x)["ok"] for x in lines))


class Options(unittest.TestCase):
    def test_pix_per_mm_must_be_a_resolution(self):
        for value in ["-1,-1", "0,0", "1e308,1e308", "nan,1"]:
            with self.subTest(value):
                process = run("compute", "--pix-per-mm", value)
                self.assertEqual(process.returncode, 2, process.stderr)
                self.assertIn("--pix-per-mm", process.stderr)
        self.assertEqual(run("compute", "--pix-per-mm", "47.244,47.244").returncode, 0)


    def test_names_hold_no_control_characters(self):
        # A printer's or a correction's name is echoed by every message and kept in the
        # settings: an escape sequence there is refused before anything reaches the terminal.
        name = "Off\x1b[31mice"
        cases = [
            ("--name", ["calibrate", "--name", name, "--measured", "150,150"]),
            ("--printer", ["calibrate", "--printer", name]),
            ("--printer", ["print", "--printer", name]),
            ("--printer", ["print", "--club", "none.json", "--printer=" + name]),
            ("--correct-for", ["export", "--output", "never.pdf", "--correct-for", name]),
        ]
        for option, args in cases:
            with self.subTest(" ".join(args[:2])), tempfile.TemporaryDirectory() as config:
                process = run(*args, env={"XDG_CONFIG_HOME": config})
                self.assertEqual((process.returncode, process.stdout, process.stderr), (
                    2, "", "clubdeco: %s must be one line of text: it holds the control "
                    "character U+001B (see 'clubdeco --help')\n" % option))
                self.assertEqual(os.listdir(config), [])

    def test_club_sheet_options_are_refused_where_no_sheets_are_laid_out(self):
        # One template without --club or --stripe-pieces: a roll width or a packing budget
        # would be ignored, any value of theirs passing with exit 0.
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "o.svg")
            for option, args in [
                    ("--sheet-width", ["export", "--sheet-width", "600", "--output", output]),
                    ("--sheet-width", ["export", "--sheet-width", "\x1b", "--output", output]),
                    ("--pack-seconds", ["export", "--pack-seconds", "soon", "--output", output]),
                    ("--pack-seed", ["export", "--format", "pdf", "--pack-seed", "3",
                                     "--output", output]),
                    ("--pack-seconds", ["print", "--pack-seconds", "1", "--printer", "none"])]:
                with self.subTest(args):
                    process = run(*args)
                    self.assertEqual(process.returncode, 2, process.stderr)
                    self.assertIn("%s applies to club sheets only: with --club or "
                                  "--stripe-pieces" % option, process.stderr)
                    self.assertFalse(os.path.exists(output))
            process = run("export", "--stripes", "4", "--stripe-pieces", "--sheet-width", "600",
                          "--output", output)
            self.assertEqual(process.returncode, 0, process.stderr)

    @unittest.skipUnless(WITH_QT, "PDF files are written by the Qt program")
    def test_an_overrun_past_every_length_is_no_inf(self):
        # A shift of 1e308 cm puts the outline more millimetres off the page than a double
        # holds: the message said "runs inf mm past the bottom edge".
        with tempfile.TemporaryDirectory() as folder:
            for shift, edge in [("1e308", "bottom"), ("-1e308", "top")]:
                with self.subTest(shift):
                    process = run("export", "--decimal-separator", ".", "--format", "pdf",
                                  "--shift", shift, "--output", os.path.join(folder, "o.pdf"))
                    self.assertEqual(process.returncode, 1, process.stderr)
                    self.assertTrue(process.stderr.startswith(
                        "The outline does not fit the page: it runs more than 1e+308 mm past "
                        "the %s edge." % edge), process.stderr)
                    self.assertNotIn("inf", process.stderr)

    def test_correction_names_are_one_line_of_text(self):
        # A correction's name is stored in the settings and written on pages: a line break
        # or an escape sequence in it is refused before anything is stored, as in a club's.
        with tempfile.TemporaryDirectory() as folder:
            env = {"XDG_CONFIG_HOME": folder}
            for args, message in [
                    (["calibrate", "--name", "copy\nshop", "--measured", "150.5,149.5"],
                     "--name must be one line of text: it holds the control character U+000A"),
                    (["calibrate", "--name", "\x1b[2J", "--show"],
                     "--name must be one line of text: it holds the control character U+001B"),
                    (["export", "--format", "pdf", "--correct-for", "a\x9bb", "--output",
                      os.path.join(folder, "o.pdf")],
                     "--correct-for must be one line of text: it holds the control character "
                     "U+009B")]:
                with self.subTest(args[:3]):
                    process = run(*args, env=env)
                    self.assertEqual(process.returncode, 2, process.stderr)
                    self.assertIn(message, process.stderr)
            self.assertEqual(os.listdir(folder), [])

    def test_control_characters_in_values_never_reach_the_terminal(self):
        # Paths and option values are quoted whole in messages, with their control characters
        # written as \u001B: a file name from a glob cannot command the terminal.
        escape = "\x1b]0;pwned\x07\x1b[2J"
        shown = "\\u001B]0;pwned\\u0007\\u001B[2J"
        rows = [
            ("a club file that is not there", ["compute", "--club", escape],
             1, shown + ": cannot be read: No such file or directory"),
            ("an output in no folder", ["export", "--format", "svg", "--output",
                                        "/nonexistent/" + escape],
             1, "Cannot write '/nonexistent/%s': No such file or directory" % shown),
            ("an unknown option", ["compute", "--" + escape], 2,
             "clubdeco: unknown option '--%s' for 'compute'" % shown),
            ("an unknown command", [escape], 2, "clubdeco: unknown command '%s'" % shown),
            ("a hand", ["export", "--hand", escape, "--output", "o.svg"], 2,
             "clubdeco: --hand takes right or left, not '%s'" % shown),
            ("a paper", ["export", "--format", "pdf", "--paper", escape, "--output", "o.pdf"],
             2, "clubdeco: --paper takes a4|letter|a3|legal|mat12x12|mat12x24, not '%s'"
             % shown),
        ]
        for what, args, status, message in rows:
            if "pdf" in args and not WITH_QT:
                continue
            with self.subTest(what):
                process = run(*args)
                self.assertEqual(process.returncode, status, process.stderr)
                self.assertTrue(process.stderr.startswith(message), process.stderr)
                self.assertNotIn("\x1b", process.stdout + process.stderr)
                self.assertNotIn("\x07", process.stdout + process.stderr)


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

    @unittest.skipUnless(WITH_QT, "artwork is read by the Qt program")
    def test_the_artwork_being_read_is_not_replaced(self):
        # A PNG of 2 × 1 grey pixels.
        art = bytes.fromhex(
            "89504e470d0a1a0a0000000d4948445200000002000000010800000000d1492056"
            "0000000b4944415478da6368680000018301018b9155f20000000049454e44ae426082")
        for what, fmt, via_club, link in [("--artwork, svg", "svg", False, None),
                                          ("--artwork through a link, pdf", "pdf", False, "soft"),
                                          ("--artwork by a hard link, svg", "svg", False, "hard"),
                                          ("a club's artwork", "svg", True, None)]:
            with self.subTest(what):
                picture = self.dir / "art.png"
                picture.write_bytes(art)
                output = picture
                if link:
                    output = self.dir / "link.out"
                    output.unlink(missing_ok=True)
                    if link == "soft":
                        output.symlink_to(picture)
                    else:
                        os.link(picture, output)
                if via_club:
                    club = self.club(club_text(sections=[dict(
                        SECTION, name="body", artwork={"file": str(picture)})]))
                    args = ["--club", str(club)]
                    message = ("Cannot write '%s': it is the artwork of section 'body' being "
                               "read (%s)" % (output, picture))
                else:
                    args = ["--artwork", str(picture)]
                    message = ("Cannot write '%s': it is the artwork being read (--artwork %s)"
                               % (output, picture))
                process = run("export", "--decimal-separator", ".", "--format", fmt,
                              "--output", str(output), *args)
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertIn(message, process.stderr)
                self.assertEqual(picture.read_bytes(), art)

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

    @unittest.skipUnless(WITH_QT, "PDF files are written by the Qt program")
    def test_every_read_only_file_a_command_writes_needs_force(self):
        # The cut file beside a print-and-cut PDF and the calibration page were replaced
        # without a word.
        rows = [
            ("the cut file beside the PDF", "pattern-cut.svg",
             ["export", "--decimal-separator", ".", "--print-and-cut", "silhouette",
              "--output", "pattern.pdf"]),
            ("a club's cut file", "club-cut.svg",
             ["export", "--club", "c.json", "--print-and-cut", "silhouette", "--output",
              "club.pdf"]),
            ("the calibration page", "page.pdf", ["calibrate", "--output", "page.pdf"]),
        ]
        self.club(club_text(), "c.json")
        for what, name, args in rows:
            with self.subTest(what):
                target = self.dir / name
                target.write_text("earlier")
                os.chmod(target, 0o444)
                args = [str(self.dir / a) if a.endswith((".pdf", ".json")) else a for a in args]
                process = run(*args)
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertEqual(process.stderr.splitlines()[-2:],
                                 ["Cannot write '%s': it is read-only" % target,
                                  "hint: --force replaces it all the same"])
                self.assertEqual(target.read_text(), "earlier")
                process = run(*args, "--force")
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertNotEqual(target.read_text(errors="replace"), "earlier")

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
