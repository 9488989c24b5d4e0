"""Printer calibration end to end: the calibration page printed through a CUPS queue whose
printer drifts (1.006 across, 0.994 down), its rulers measured on the output with mutool, the
correction stored from those lengths, and the template printed at true size through the same
queue. Also the page as a PDF, the refusals, --show and --reset, and PDF export with
--correct-for.

Needs CLUBDECO_EXECUTABLE (set by CMake) and the queues of ./test's CUPS service. Every run keeps
its settings in a folder of its own (XDG_CONFIG_HOME).
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import pdf_trace  # noqa: E402
import cups_env  # noqa: E402
from cups_env import required  # noqa: E402

CLUBDECO = os.environ["CLUBDECO_EXECUTABLE"]
TRUE_SIZE_MM = 0.05


def printed_lines(pdf):
    """The text lines of each page of a PDF the queue printed."""
    text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True,
                          text=True, timeout=60, check=True).stdout
    return [[line.strip() for line in page.splitlines() if line.strip()]
            for page in text.split("\f")[:-1]]


def same_letters(printed, text):
    """Whether `printed` is `text` with its letters swapped one for one. The queue's PDF keeps
    the glyphs but not which letters they are, so its text is read as a cipher of the text."""
    if len(printed) != len(text):
        return False
    forward, backward = {}, {}
    for p, t in zip(printed, text):
        if forward.setdefault(t, p) != p or backward.setdefault(p, t) != t:
            return False
    return True


def env_or_fail(*names):
    return required(*names)


class Calibration(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.TemporaryDirectory()
        self.addCleanup(self.config.cleanup)
        self.scratch = Path(self.config.name) / "files"
        self.scratch.mkdir()

    def clubdeco(self, *args, status=0):
        env = dict(os.environ, XDG_CONFIG_HOME=self.config.name, LC_ALL="C.UTF-8")
        result = subprocess.run([CLUBDECO, *args], capture_output=True, text=True, env=env,
                                timeout=120)
        if status is not None and result.returncode != status:
            raise AssertionError("clubdeco %s exited %d, not %d:\n%s%s" % (
                " ".join(args), result.returncode, status, result.stdout, result.stderr))
        return result

    # --- printing through a queue and finding its output

    def jobs(self, queue, which="all"):
        out = subprocess.run(["lpstat", "-W", which, "-o", queue], capture_output=True,
                             text=True, timeout=60).stdout
        return set(re.findall(r"^%s-(\d+)\s" % re.escape(queue), out, re.M))

    def printed(self, queue, folder, pattern, *args):
        """Runs clubdeco with `args` and returns the one PDF its job left in `folder`."""
        before = self.jobs(queue)
        self.clubdeco(*args)
        new = self.jobs(queue) - before
        self.assertEqual(len(new), 1, "jobs sent: %s" % sorted(new))
        job = new.pop()
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            found = list(Path(folder).glob(pattern % job))
            if found and job in self.jobs(queue, "completed"):
                self.addCleanup(found[0].unlink, missing_ok=True)
                return found[0]
            time.sleep(0.2)
        raise AssertionError("job %s left no PDF in %s" % (job, folder))

    def drifting(self, *args):
        queue, folder = env_or_fail("CLUBDECO_TEST_SCALED_PRINTER",
                                    "CLUBDECO_TEST_SCALED_PRINTER_OUT")
        return self.printed(queue, folder, "job_%s.pdf", *args)

    def plain(self, *args):
        queue, folder = env_or_fail("CLUBDECO_TEST_PRINTER", "CLUBDECO_TEST_PRINTER_OUT")
        return self.printed(queue, folder, "*-job_%s.pdf", *args)

    # --- measuring

    @staticmethod
    def rulers(pdf):
        page = pdf_trace.read(pdf)
        across = pdf_trace.straight_lines(page, "x", 120)
        down = pdf_trace.straight_lines(page, "y", 120)
        if len(across) != 1 or len(down) != 1:
            raise AssertionError("rulers on the page: %d across, %d down" % (len(across),
                                                                              len(down)))
        return across[0][0], down[0][0]

    @staticmethod
    def edges(pdf):
        """The outline's two straight edges as (dx, dy) in mm, left edge first, and the
        distance between their outer ends."""
        page = pdf_trace.read(pdf)
        lines = []
        for stroke in page.strokes:
            for p, q in stroke.segments():
                if 30 < math.dist(p, q) < 50 and abs(p[0] - q[0]) > 1 and abs(p[1] - q[1]) > 1:
                    lines.append((p, q) if p[1] > q[1] else (q, p))  # outer (lower) end first
        if len(lines) != 2:
            raise AssertionError("%d straight edges on the page" % len(lines))
        lines.sort(key=lambda line: line[0][0])
        vectors = [(q[0] - p[0], q[1] - p[1]) for p, q in lines]
        return vectors, lines[1][0][0] - lines[0][0][0]

    def assert_same_size(self, printed, reference, label):
        (v1, span1), (v2, span2) = self.edges(printed), self.edges(reference)
        for (ax, ay), (bx, by) in zip(v1, v2):
            self.assertAlmostEqual(ax, bx, delta=TRUE_SIZE_MM, msg=label + ": edge across")
            self.assertAlmostEqual(ay, by, delta=TRUE_SIZE_MM, msg=label + ": edge down")
        self.assertAlmostEqual(span1, span2, delta=TRUE_SIZE_MM, msg=label + ": span")

    # --- the tests

    def test_calibration_page_as_a_pdf(self):
        for paper, size in (("a4", (210, 297)), ("letter", (215.9, 279.4))):
            pdf = self.scratch / ("page-%s.pdf" % paper)
            self.clubdeco("calibrate", "--output", str(pdf), "--paper", paper)
            page = pdf_trace.read(pdf)
            self.assertAlmostEqual(page.width_mm, size[0], delta=0.2)
            self.assertAlmostEqual(page.height_mm, size[1], delta=0.2)
            across, down = self.rulers(pdf)
            self.assertAlmostEqual(across, 150, delta=0.01)
            self.assertAlmostEqual(down, 150, delta=0.01)
            # The scale box: 4 in and 100 mm across, 2 in and 50 mm down.
            widths = [round(l[0], 2) for l in pdf_trace.straight_lines(page, "x", 60)]
            heights = [round(l[0], 2) for l in pdf_trace.straight_lines(page, "y", 40)]
            self.assertIn(101.6, widths)
            self.assertIn(100.0, widths)
            self.assertIn(50.8, heights)
            self.assertIn(50.0, heights)
            text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True,
                                  text=True, timeout=60).stdout
            self.assertIn("measure each ruler", text)

    def test_measured_lengths_are_checked(self):
        queue, = env_or_fail("CLUBDECO_TEST_SCALED_PRINTER")
        # "Fit to page" shrinks the page: refused, with the reason, and nothing stored.
        refused = self.clubdeco("calibrate", "--printer", queue, "--measured", "141,150",
                                status=1)
        self.assertIn('"fit to page"', refused.stderr)
        self.assertIn("no correction", self.clubdeco("calibrate", "--printer", queue,
                                                     "--show").stdout)
        # ";" parts the two lengths now (the comma locale's "150,9;149,1"), so "150;150" is
        # no longer refused; a comma decimal in the C locale still is.
        for bad in ("150", "150;150;150", "150,9;149", "a,b", "150,150,150", "150,9"):
            self.clubdeco("calibrate", "--printer", queue, "--measured", bad, status=None)
            self.assertIn("no correction", self.clubdeco("calibrate", "--printer", queue,
                                                         "--show").stdout)
        # A printer the system does not know is refused before anything is stored.
        self.clubdeco("calibrate", "--printer", "no-such-queue", "--measured", "150,150",
                      status=1)

    def test_calibrate_then_print_at_true_size_on_a_drifting_printer(self):
        queue, scale = env_or_fail("CLUBDECO_TEST_SCALED_PRINTER",
                                   "CLUBDECO_TEST_SCALED_PRINTER_SCALE")
        x, y = (float(v) for v in scale.split(","))

        # The calibration page shows the drift: 150 mm comes out 150.9 and 149.1.
        page = self.drifting("calibrate", "--printer", queue)
        across, down = self.rulers(page)
        self.assertAlmostEqual(across, 150 * x, delta=0.02)
        self.assertAlmostEqual(down, 150 * y, delta=0.02)

        # Before any correction the template drifts as well.
        plain_queue, = env_or_fail("CLUBDECO_TEST_PRINTER")
        reference = self.plain("print", "--printer", plain_queue)
        drifted = self.drifting("print", "--printer", queue)
        (_, span_ref), (_, span_drift) = self.edges(reference), self.edges(drifted)
        self.assertGreater(abs(span_drift - span_ref), 0.5)

        # The user enters what the rulers measure; the correction is stored and shown.
        stored = self.clubdeco("calibrate", "--printer", queue, "--measured",
                               "%.2f,%.2f" % (across, down))
        self.assertIn("x 0.994", stored.stdout)
        shown = self.clubdeco("calibrate", "--printer", queue, "--show").stdout
        self.assertIn(queue, shown)
        self.assertIn("x 0.994", shown)
        self.assertIn("y 1.006", shown)

        # Now the template comes out at true size through the drifting printer.
        corrected = self.drifting("print", "--printer", queue)
        self.assert_same_size(corrected, reference, "corrected print")

        # The calibration page itself is never corrected: it keeps showing the printer.
        again = self.rulers(self.drifting("calibrate", "--printer", queue))
        self.assertAlmostEqual(again[0], across, delta=0.02)

        # --reset forgets it.
        self.clubdeco("calibrate", "--printer", queue, "--reset")
        self.assertIn("no correction", self.clubdeco("calibrate", "--printer", queue,
                                                     "--show").stdout)

    def test_page_fit_is_checked_at_the_stored_correction(self):
        # The default outline reaches 150.7 mm below its apex: 13.5 cm down, it ends 285.7 mm
        # down the queue's A4 printable area (289.9 mm); 3 % larger, at 294.3 mm, it does not.
        queue, _ = env_or_fail("CLUBDECO_TEST_PRINTER", "CLUBDECO_TEST_PRINTER_OUT")
        entries = ("--printer", queue, "--paper", "a4", "--decimal-separator", ".",
                   "--shift", "13.5")
        self.plain("print", *entries)
        self.clubdeco("calibrate", "--printer", queue, "--measured", "145.6,145.6")
        before = self.jobs(queue)
        refused = self.clubdeco("print", *entries, status=1)
        self.assertRegex(refused.stderr, r"The outline does not fit the page: it runs 4\.\d mm "
                                         r"past the bottom edge\.")
        self.assertEqual(self.jobs(queue), before, "a job reached the queue")
        # A PDF drawn for that printer is checked alike: on its whole A4 paper, 14.5 cm down
        # fits (295.7 mm of 297) but not 3 % larger.
        pdf = self.scratch / "for-the-printer.pdf"
        shifted = ("--decimal-separator", ".", "--shift", "14.5")
        self.clubdeco("export", "--format", "pdf", "--output", str(pdf), *shifted)
        pdf.unlink()
        refused = self.clubdeco("export", "--format", "pdf", "--output", str(pdf),
                                "--correct-for", queue, *shifted, status=1)
        self.assertIn("past the bottom edge", refused.stderr)
        self.assertFalse(pdf.exists())
        self.clubdeco("calibrate", "--printer", queue, "--reset")

    def test_tiles_print_at_true_size_on_a_drifting_printer(self):
        queue, = env_or_fail("CLUBDECO_TEST_SCALED_PRINTER")
        body = ("--diameter1", "5", "--diameter2", "9", "--distance", "20", "--layout", "tiles")

        def first_page(pdf):
            page = pdf_trace.read(pdf)
            return (pdf_trace.straight_lines(page, "x", 60)[0][0],
                    pdf_trace.straight_lines(page, "y", 60)[0][0])

        # The first page's scale box (4 in across) and ruler (100 mm down), drifted...
        across, down = first_page(self.drifting("print", "--printer", queue, *body))
        self.assertGreater(abs(across - 101.6), 0.5)
        self.assertGreater(abs(down - 100), 0.5)
        # ...and true once the printer is calibrated.
        self.clubdeco("calibrate", "--printer", queue, "--measured", "150.9,149.1")
        printed = self.drifting("print", "--printer", queue, *body)
        self.assertEqual(len(pdf_trace.read(printed, 2).strokes) > 0, True)
        across, down = first_page(printed)
        self.assertAlmostEqual(across, 101.6, delta=TRUE_SIZE_MM)
        self.assertAlmostEqual(down, 100, delta=TRUE_SIZE_MM)

        # A PDF for that printer states the factors on its labels, and its JSON gives them.
        pdf = self.scratch / "tiles.pdf"
        out = self.clubdeco("export", "--output", str(pdf), "--correct-for", queue, "--json",
                            *body).stdout
        self.assertIn('"correction"', out)
        text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True,
                              timeout=60).stdout
        self.assertIn("x 0.99404 × y 1.00604", text)

    def test_club_prints_at_true_size_on_a_drifting_printer(self):
        queue, = env_or_fail("CLUBDECO_TEST_SCALED_PRINTER")
        plain_queue, = env_or_fail("CLUBDECO_TEST_PRINTER")
        club = ("print", "--club", str(Path(__file__).parents[2] / "examples" / "club.json"))

        def edges(pdf):
            """The straight edges across and down the first sheet (the handles' sides): their
            lengths, shortest first."""
            page = pdf_trace.read(pdf)
            found = sorted(length for axis in "xy"
                           for length, _, _ in pdf_trace.straight_lines(page, axis, 20))
            self.assertTrue(found, "no straight edges on the sheet")
            return found

        reference = edges(self.plain(*club, "--printer", plain_queue))
        drifted = edges(self.drifting(*club, "--printer", queue))
        self.assertEqual(len(drifted), len(reference))
        self.assertGreater(max(abs(a - b) for a, b in zip(drifted, reference)), 0.5)
        # Calibrated, the sheets come out as the plain printer prints them.
        self.clubdeco("calibrate", "--printer", queue, "--measured", "150.9,149.1")
        corrected_pdf = self.drifting(*club, "--printer", queue)
        corrected = edges(corrected_pdf)
        self.assertEqual(len(corrected), len(reference))
        for a, b in zip(corrected, reference):
            self.assertAlmostEqual(a, b, delta=TRUE_SIZE_MM)
        # Every sheet says the print was drawn at the printer's correction, at the end of its
        # footer's line; the plain print says nothing of the kind.
        note = "drawn at x 0.99404 × y 1.00604"
        corrected_pages = printed_lines(corrected_pdf)
        self.assertTrue(corrected_pages)
        for lines in corrected_pages:
            self.assertTrue(any(same_letters(line[-len(note):], note) for line in lines), lines)
        for lines in printed_lines(self.plain(*club, "--printer", plain_queue)):
            self.assertFalse(any(same_letters(line[-len(note):], note) for line in lines), lines)

    def test_pdf_export_applies_a_correction_only_when_asked(self):
        queue, = env_or_fail("CLUBDECO_TEST_SCALED_PRINTER")
        self.clubdeco("calibrate", "--printer", queue, "--measured", "150.9,149.1")
        plain = self.scratch / "plain.pdf"
        corrected = self.scratch / "corrected.pdf"
        self.clubdeco("export", "--output", str(plain))
        self.clubdeco("export", "--output", str(corrected), "--correct-for", queue)
        (_, span_plain), (_, span_corrected) = self.edges(plain), self.edges(corrected)
        self.assertAlmostEqual(span_corrected, span_plain * 150 / 150.9, delta=0.03)
        # Without a stored correction, --correct-for names a printer it cannot correct for.
        self.clubdeco("export", "--output", str(corrected), "--correct-for", "no-such-queue",
                      status=1)


class Settings(unittest.TestCase):
    """Corrections named for no printer, and a settings file that is damaged or in the way:
    every fault told at once with the file and the reason, nothing printed off scale."""

    def setUp(self):
        self.config = tempfile.TemporaryDirectory()
        self.addCleanup(self.config.cleanup)
        self.folder = Path(self.config.name) / "clubdeco"
        self.file = self.folder / "clubdeco.conf"

    def clubdeco(self, *args):
        env = dict(os.environ, XDG_CONFIG_HOME=self.config.name, LC_ALL="C.UTF-8")
        # Short: a settings file that blocks its reader must not hang the command.
        result = subprocess.run([CLUBDECO, *args], capture_output=True, text=True, env=env,
                                timeout=30, cwd=self.config.name)
        lines = [line for line in (result.stdout + result.stderr).strip().splitlines()
                 if not line.startswith("qt.")]
        return result.returncode, lines

    def damage(self, name, value):
        """Stores a correction for `name`, then replaces its x factor in the file by hand."""
        self.assertEqual(self.clubdeco("calibrate", "--name", name, "--measured",
                                       "150.9,149.1")[0], 0)
        text = self.file.read_text()
        self.file.write_text(re.sub(r"(?m)^(%s\\x=).*$" % re.escape(name),
                                    lambda m: m.group(1) + value, text))

    def test_named_corrections_need_no_printer(self):
        name = "Copy shop"
        pdf = Path(self.config.name) / "pattern.pdf"
        steps = [
            (["calibrate", "--name", name, "--measured", "150.9,149.1"], 0,
             ["Stored for 'Copy shop': x 0.99404 × y 1.00604. PDFs exported with "
              "--correct-for 'Copy shop' apply it."]),
            (["calibrate", "--name", name, "--show"], 0, ["Copy shop: x 0.99404 × y 1.00604"]),
            (["export", "--output", str(pdf), "--correct-for", name], 0, None),
            (["calibrate", "--name", name, "--reset"], 0,
             ["Removed the correction of 'Copy shop'."]),
            (["export", "--output", str(pdf), "--correct-for", name], 1,
             ["There is no correction for 'Copy shop'"]),
            (["calibrate", "--name", name], 2, None),
            (["calibrate", "--name", name, "--printer", "x", "--show"], 2, None),
            (["calibrate", "--name", "", "--show"], 2, None),
        ]
        for args, status, lines in steps:
            with self.subTest(" ".join(args)):
                code, said = self.clubdeco(*args)
                self.assertEqual(code, status, said)
                if lines is not None:
                    self.assertEqual(said[:len(lines)], lines)

    def test_faults_of_the_settings_file(self):
        def damaged():
            self.damage("Office", "lots")

        def damaged_with_controls():
            # A factor holding a terminal's escape sequence: shown written out, never sent.
            self.damage("Office", "0.99\x1b[2J")

        def fifo():
            self.folder.mkdir()
            os.mkfifo(self.file)

        def folder():
            self.file.mkdir(parents=True)

        def folder_is_a_file():
            self.folder.write_text("")

        def dangling_link():
            # The settings are written where the link points; its folder is not made for it.
            self.folder.mkdir()
            self.file.symlink_to(Path(self.config.name) / "gone" / "clubdeco.conf")

        not_regular = "The settings file '{file}' is not a regular file"
        cases = [
            ("damaged, shown", damaged, ["calibrate", "--name", "Office", "--show"],
             "The stored correction of 'Office' cannot be used: x 'lots', y '"),
            ("damaged, exported", damaged, ["export", "--output", "x.pdf", "--correct-for",
                                            "Office"],
             "The stored correction of 'Office' cannot be used: x 'lots', y '"),
            ("damaged with an escape sequence, shown", damaged_with_controls,
             ["calibrate", "--name", "Office", "--show"],
             "The stored correction of 'Office' cannot be used: x '0.99\\u001B[2J', y '"),
            ("fifo, shown", fifo, ["calibrate", "--name", "Office", "--show"], not_regular),
            ("fifo, stored", fifo, ["calibrate", "--name", "Office", "--measured", "150,150"],
             not_regular),
            ("folder, stored", folder, ["calibrate", "--name", "Office", "--measured",
                                        "150,150"], not_regular),
            ("folder is a file, stored", folder_is_a_file,
             ["calibrate", "--name", "Office", "--measured", "150,150"],
             "Cannot write the settings file '{file}': its folder '{folder}' is not a folder"),
            ("dangling link, stored", dangling_link,
             ["calibrate", "--name", "Office", "--measured", "150,150"],
             "Cannot write the settings file '{file}': it links to '{config}/gone/clubdeco.conf': "
             "its folder '{config}/gone' did not exist"),
        ]
        for label, prepare, args, message in cases:
            with self.subTest(label):
                self.setUp()  # a settings folder of its own
                prepare()
                code, said = self.clubdeco(*args)
                self.assertEqual(code, 1, said)
                message = message.format(file=self.file, folder=self.folder,
                                         config=self.config.name)
                self.assertTrue(said and said[0].startswith(message), said)

    def as_another_user(self, *args):
        """Runs clubdeco as a user whom file modes bind: nobody when run as root (who may
        read and write any file), else this user. Returns the status and the lines said."""
        user = []
        if os.geteuid() == 0:
            user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        env = {k: v for k, v in os.environ.items() if k != "XDG_RUNTIME_DIR"}
        env.update(XDG_CONFIG_HOME=self.config.name, LC_ALL="C.UTF-8")
        result = subprocess.run([*user, CLUBDECO, *args], capture_output=True, text=True,
                                env=env, timeout=30, cwd="/")
        lines = [line for line in (result.stdout + result.stderr).strip().splitlines()
                 if not line.startswith(("qt.", "QStandardPaths:"))]
        return result.returncode, lines

    def test_a_settings_file_the_user_may_not_use_is_told(self):
        # Each fault said with the file and the system's reason. A file that cannot be read
        # is never taken for one without corrections: a print would go out uncorrected.
        def stored(file_mode, folder_mode=0o755, home_mode=0o755):
            def prepare():
                self.assertEqual(self.clubdeco("calibrate", "--name", "Office", "--measured",
                                               "150.9,149.1")[0], 0)
                os.chmod(self.file, file_mode)
                os.chmod(self.folder, folder_mode)
                os.chmod(self.config.name, home_mode)
            return prepare

        def home_read_only():
            os.chmod(self.config.name, 0o555)

        store = ["calibrate", "--name", "Office", "--measured", "150,150"]
        unreadable = "Cannot read the settings file '{file}': Permission denied"
        pdf = "/dev/null/never.pdf"  # never reached: the settings are refused first
        cases = [
            ("unreadable, shown", stored(0o000), ["calibrate", "--name", "Office", "--show"],
             unreadable),
            ("unreadable, exported for it", stored(0o000),
             ["export", "--output", pdf, "--correct-for", "Office"], unreadable),
            ("unreadable, stored", stored(0o000), store, unreadable),
            ("read-only, stored", stored(0o444), store,
             "Cannot write the settings file '{file}': Permission denied"),
            # The file is replaced by a new one beside it: the folder must take it.
            ("folder read-only, stored", stored(0o666, 0o555), store,
             "Cannot write the settings file '{file}': its folder '{folder}' is not writable"),
            ("config folder read-only, stored", home_read_only, store,
             "Cannot write the settings file '{file}': its folder '{folder}' cannot be made: "
             "Permission denied"),
        ]
        for label, prepare, args, message in cases:
            with self.subTest(label):
                self.setUp()
                prepare()
                code, said = self.as_another_user(*args)
                os.chmod(self.config.name, 0o755)
                self.assertEqual(code, 1, said)
                message = message.format(file=self.file, folder=self.folder)
                self.assertEqual(said[:1], [message])

    def test_a_damaged_correction_is_told_before_printing(self):
        queue, = env_or_fail("CLUBDECO_TEST_PRINTER_PAUSED")
        self.addCleanup(subprocess.run, ["cancel", "-x", "-a", queue], capture_output=True)
        self.damage(queue, "1.2")
        before = subprocess.run(["lpstat", "-W", "all", "-o", queue], capture_output=True,
                                text=True).stdout
        code, said = self.clubdeco("print", "--printer", queue)
        self.assertEqual(code, 1, said)
        self.assertTrue(said[0].startswith(
            f"The stored correction of '{queue}' cannot be used: x '1.2', y '1.006"), said)
        self.assertTrue(said[0].endswith(
            f"' are not two factors within 0.95-1.05 (the settings file {self.file} was "
            "changed by hand?)"), said)
        self.assertTrue(said[1].startswith("hint: calibrate it again"), said)
        # Nothing sent.
        self.assertEqual(subprocess.run(["lpstat", "-W", "all", "-o", queue],
                                        capture_output=True, text=True).stdout, before)


if __name__ == "__main__":
    cups_env.main()
