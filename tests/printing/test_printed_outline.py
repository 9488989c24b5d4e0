"""The printed and exported outline measured on real PDFs: printed through a real CUPS-PDF
queue (the dialog confirmed, and by `clubdeco print`) and exported by `clubdeco export`.

Needs CLUBDECO_EXECUTABLE and PRINT_PROBE (set by CMake), and for the queue
CLUBDECO_TEST_PRINTER and CLUBDECO_TEST_PRINTER_OUT (set by ./test's CUPS service).
"""
import getpass
import json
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
import pdf_outline  # noqa: E402
import cups_env  # noqa: E402
from cups_env import required  # noqa: E402

CLUBDECO = os.environ["CLUBDECO_EXECUTABLE"]
PROBE = os.environ["PRINT_PROBE"]
TOLERANCE_MM = 0.1


def run(args, env=None, check=True):
    result = subprocess.run(args, capture_output=True, text=True, timeout=120,
                            env={**os.environ, **(env or {})})
    if check and result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr}")
    return result


def record(shift):
    """The computed record for the default entries and this shift."""
    out = run([CLUBDECO, "compute", "--json", "--decimal-separator", ".", "--shift", shift])
    return json.loads(out.stdout)["fields"]


def queue():
    name, out = required("CLUBDECO_TEST_PRINTER", "CLUBDECO_TEST_PRINTER_OUT")
    return name, Path(out)


def job_ids(name):
    out = run(["lpstat", "-W", "all", "-o", name], check=False).stdout
    return set(re.findall(rf"^{re.escape(name)}-(\d+)\s", out, re.M))


def printed_pdfs(command, test):
    """Runs the command and returns the PDFs of the jobs it sent to the test queue; they are
    removed when the test ends."""
    name, folder = queue()
    before = job_ids(name)
    result = run(command)
    new = sorted(job_ids(name) - before, key=int)
    pdfs = []
    for job in new:
        deadline = time.monotonic() + 30
        while True:
            done = job in set(re.findall(
                rf"^{re.escape(name)}-(\d+)\s",
                run(["lpstat", "-W", "completed", "-o", name], check=False).stdout, re.M))
            found = list(folder.glob(f"*-job_{job}.pdf"))
            if done and found:
                pdfs.append(found[0])
                test.addCleanup(found[0].unlink, missing_ok=True)
                break
            if time.monotonic() > deadline:
                raise AssertionError(f"job {job} on {name} left no PDF in {folder}")
            time.sleep(0.2)
    return result, pdfs


class OutlineChecks:
    """Checks one page's outline against the record, from a given origin on the paper."""

    def check_outline(self, pdf, origin, shift, label):
        fields = record(shift)
        page = pdf_outline.measure(pdf)
        self.assertEqual(pdf_outline.page_count(pdf), 1)
        self.assertEqual(page.others, [], "the page carries something besides strokes")
        self.assertEqual(page.colours, {"rgb(0%,0%,0%)"})

        left, top = origin
        apex_x = left + 105
        apex_y = top + fields["Shift"] * 10
        xmin, xmax, ymin, ymax = page.bounds()
        measured = {
            "left": xmin - left, "right": xmax - left,
            "innerEnds": ymin - top, "outerLowest": ymax - top,
        }
        print(f"{label}: " + ", ".join(f"{k} {v:.3f} mm" for k, v in measured.items()))
        self.assertAlmostEqual(xmin, apex_x - fields["SideB"] * 10, delta=TOLERANCE_MM)
        self.assertAlmostEqual(xmax, apex_x + fields["SideB"] * 10, delta=TOLERANCE_MM)
        # The outline's top is the inner arc's ends, its bottom the outer arc's lowest point.
        self.assertAlmostEqual(ymin, apex_y + fields["InnerRise"] * 10, delta=TOLERANCE_MM)
        self.assertAlmostEqual(ymax, apex_y + fields["BigR"] * 10, delta=TOLERANCE_MM)

        # Every point lies in the ring about the apex; the strokes add up to the two arcs and
        # the two edges once each (a repeated or stray stroke would show in the length).
        for x, y in page.points():
            r = math.dist((x, y), (apex_x, apex_y))
            self.assertGreater(r, fields["UpDist"] * 10 - TOLERANCE_MM)
            self.assertLess(r, fields["BigR"] * 10 + TOLERANCE_MM)
        expected_length = 10 * (2 * fields["Alpha"] * (fields["BigR"] + fields["UpDist"])
                                + 2 * fields["Dist"])
        self.assertAlmostEqual(page.length(), expected_length, delta=0.5)
        return measured


class PrintedThroughTheQueue(OutlineChecks, unittest.TestCase):
    origin = None

    def probe(self, *extra):
        name, _ = queue()
        result, pdfs = printed_pdfs([PROBE, "--printer", name, *extra], self)
        report = json.loads(result.stdout)
        type(self).origin = (report["printableLeftMm"], report["printableTopMm"])
        return report, pdfs

    def test_dialog_print_places_the_outline_at_true_size(self):
        for shift in ("0", "-8"):
            with self.subTest(shift=shift):
                report, pdfs = self.probe("--shift", shift)
                self.assertEqual(len(pdfs), 1)
                self.assertAlmostEqual(report["pixPerMmX"], 1200 / 25.4, places=9)
                self.assertAlmostEqual(report["pixPerMmY"], 1200 / 25.4, places=9)
                m = self.check_outline(pdfs[0], self.origin, shift, f"dialog print, shift {shift}")
                up = 0 if shift == "0" else 80
                # The printable area's figures for the default entries.
                self.assertAlmostEqual(m["left"], 105 - 87.84, delta=TOLERANCE_MM)
                self.assertAlmostEqual(m["right"], 105 + 87.84, delta=TOLERANCE_MM)
                self.assertAlmostEqual(m["innerEnds"], 89.9 - up, delta=TOLERANCE_MM)
                self.assertAlmostEqual(m["outerLowest"], 150.7 - up, delta=TOLERANCE_MM)

    def test_print_after_a_failed_job_prints_once(self):
        report, pdfs = self.probe("--fail-first")
        self.assertEqual(report["firstFailure"],
                         "The pattern is too large to draw: a coordinate does not fit the "
                         "device's range")
        self.assertEqual(len(pdfs), 1, "the failed job reached the queue, or the next did not")
        self.check_outline(pdfs[0], self.origin, "0", "print after a failed job")

    def test_print_command(self):
        if self.origin is None:
            self.probe()
        name, _ = queue()
        for shift in ("0", "-8"):
            with self.subTest(shift=shift):
                _, pdfs = printed_pdfs([CLUBDECO, "print", "--printer", name,
                                        "--decimal-separator", ".", "--shift", shift], self)
                self.assertEqual(len(pdfs), 1)
                self.check_outline(pdfs[0], self.origin, shift, f"clubdeco print, shift {shift}")

    def test_print_command_refusals(self):
        queue()
        unknown = ["Printer selected is not valid",
                   "hint: there is no printer 'clubdeco-no-such-queue'; lpstat -p lists the "
                   "printers"]
        no_cups = {"CUPS_SERVER": "/nonexistent/cups.sock"}
        not_running = ["The print system (CUPS) is not running"]
        # print and calibrate word the same fault the same way.
        cases = [
            ("unknown printer", ["print", "--printer", "clubdeco-no-such-queue"], {}, unknown),
            ("calibrate, unknown printer", ["calibrate", "--printer", "clubdeco-no-such-queue"],
             {}, unknown),
            ("calibrate --measured, unknown printer",
             ["calibrate", "--printer", "clubdeco-no-such-queue", "--measured", "150,150"], {},
             unknown),
            ("no print system", ["print"], no_cups, not_running),
            ("no print system, named", ["print", "--printer", "x"], no_cups, not_running),
            ("calibrate, no print system", ["calibrate"], no_cups, not_running),
            ("calibrate, no print system, named", ["calibrate", "--printer", "x"], no_cups,
             not_running),
            ("calibrate --measured, no print system",
             ["calibrate", "--printer", "x", "--measured", "150,150"], no_cups, not_running),
            ("calibrate --show, no print system", ["calibrate", "--show"], no_cups, not_running),
        ]
        for label, args, env, message in cases:
            with self.subTest(label):
                with tempfile.TemporaryDirectory() as config:
                    result = run([CLUBDECO, *args], env={**env, "XDG_CONFIG_HOME": config},
                                 check=False)
                self.assertEqual(result.returncode, 1, result.stderr)
                # The message ends the output; Qt may warn before it.
                lines = result.stderr.strip().splitlines()
                self.assertEqual(lines[-len(message):], message)


def state_queue(variable):
    name, = required(variable)
    return name


class QueueStates(unittest.TestCase):
    """`clubdeco print` on queues that do not print at once tells what became of the job."""

    # The design's one page, and a club body over several pages or in pieces.
    LAYOUTS = [
        ("page", []),
        ("tiles", ["--layout", "tiles", "--diameter1", "5", "--diameter2", "9", "--distance",
                   "20", "--decimal-separator", "."]),
        ("pieces", ["--layout", "pieces", "--diameter1", "5", "--diameter2", "9", "--distance",
                    "20", "--decimal-separator", "."]),
    ]

    def print_on(self, name, extra=()):
        result = run([CLUBDECO, "print", "--printer", name, *extra], check=False)
        # The message is the last line; Qt may warn before it.
        return result.returncode, (result.stderr.strip().splitlines() or [""])[-1]

    def test_rejecting_queue_fails_and_takes_no_job(self):
        name = state_queue("CLUBDECO_TEST_PRINTER_REJECTING")
        for layout, extra in self.LAYOUTS:
            with self.subTest(layout):
                self.assertEqual(self.print_on(name, extra),
                                 (1, f"The printer {name} is not accepting jobs"))
                self.assertEqual(job_ids(name), set())

    def test_paused_queue_keeps_the_job_and_says_so(self):
        name = state_queue("CLUBDECO_TEST_PRINTER_PAUSED")
        self.addCleanup(run, ["cancel", "-x", "-a", name], check=False)
        for layout, extra in self.LAYOUTS:
            with self.subTest(layout):
                before = job_ids(name)
                self.assertEqual(self.print_on(name, extra),
                                 (0, f"The printer {name} is paused: the job waits in its queue"))
                self.assertEqual(len(job_ids(name) - before), 1)

    def test_job_the_scheduler_refuses_fails_with_its_reason(self):
        # The quota lets one job in; the scheduler refuses the next with its own words.
        name = state_queue("CLUBDECO_TEST_PRINTER_QUOTA")

        def purge():
            # Purged jobs still count until the limit is set anew.
            run(["cancel", "-x", "-a", name], check=False)
            run(["lpadmin", "-p", name, "-o", "job-k-limit=1"], check=False)
        purge()
        self.addCleanup(purge)
        self.assertEqual(self.print_on(name),
                         (0, f"The printer {name} is paused: the job waits in its queue"))
        before = job_ids(name)
        self.assertEqual(self.print_on(name), (1, "Quota limit reached."))
        self.assertEqual(job_ids(name), before)


def job_name(queue_name, job):
    """The job's title as the scheduler keeps it."""
    with tempfile.NamedTemporaryFile("w", suffix=".test") as test:
        test.write('{ OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n'
                   ' ATTR charset attributes-charset utf-8\n'
                   ' ATTR naturalLanguage attributes-natural-language en\n'
                   ' ATTR uri printer-uri $uri\n ATTR integer job-id %s\n'
                   # The scheduler shows a job's name to its owner only.
                   ' ATTR name requesting-user-name %s\n'
                   ' ATTR keyword requested-attributes job-name\n}\n'
                   % (job, getpass.getuser()))
        test.flush()
        out = run(["ipptool", "-tv", f"ipp://localhost/printers/{queue_name}", test.name],
                  check=False).stdout
    found = re.search(r"job-name \(nameWithoutLanguage\) = (.*)$", out, re.M)
    if not found:
        raise AssertionError(f"no job-name for job {job}: {out}")
    return found.group(1)


class PrinterFaults(unittest.TestCase):
    """A printer that fails while printing, and titles the print system cannot take."""

    def print_on(self, name, extra=()):
        result = run([CLUBDECO, "print", "--printer", name, *extra], check=False)
        lines = [line for line in result.stderr.strip().splitlines()
                 if not line.startswith("qt.")]
        return result.returncode, lines

    def test_a_printer_stopped_by_its_fault_fails_the_job(self):
        # The queue's backend cannot open its device: the scheduler stops the queue under the
        # job. That is no pause: the job is cancelled and the print fails with the reason.
        name = state_queue("CLUBDECO_TEST_PRINTER_BROKEN")
        fault = "clubdeco-scaled: no folder /nonexistent/clubdeco-test"
        hint = (f"once the printer is ready, enable it (cupsenable {name}) and print again")

        def reset():
            run(["cancel", "-x", "-a", name], check=False)
            run(["cupsenable", name], check=False)
        reset()
        self.addCleanup(reset)
        cases = [
            ("while printing", [f"The printer {name} stopped the job: {fault}",
                                f"hint: the job was cancelled; {hint}"]),
            # Now stopped before the job: refused before anything is sent.
            ("already stopped", [f"The printer {name} is stopped: {fault}", f"hint: {hint}"]),
        ]
        for label, message in cases:
            with self.subTest(label):
                self.assertEqual(self.print_on(name), (1, message))
                # Nothing left to print once the queue runs again.
                waiting = run(["lpstat", "-W", "not-completed", "-o", name], check=False)
                self.assertEqual(waiting.stdout, "")

    def test_print_system_ending_under_the_job_is_told(self):
        # cupsd ends once the job is handed over (a preloaded library makes the scheduler
        # unreachable from then on): the print fails with that, not with the library's errno.
        name = state_queue("CLUBDECO_TEST_PRINTER_PAUSED")
        self.addCleanup(run, ["cancel", "-x", "-a", name], check=False)
        env = dict(os.environ, LD_PRELOAD=os.environ["CUPS_GONE_AFTER_JOB"])
        result = run([CLUBDECO, "print", "--printer", name], env=env, check=False)
        lines = [line for line in result.stderr.strip().splitlines()
                 if not line.startswith("qt.")]
        self.assertEqual((result.returncode, lines), (1, [
            "The print system (CUPS) stopped while the job was sent: the job may be lost",
            "hint: start the print system (cupsd) and print again"]))

    def test_the_calibration_page_is_a_job_as_any_print(self):
        # Measuring a page that never came would store a correction from nothing: the page's
        # job is checked as a print's is, and only a job that went through is called printed.
        broken = state_queue("CLUBDECO_TEST_PRINTER_BROKEN")
        paused = state_queue("CLUBDECO_TEST_PRINTER_PAUSED")
        rejecting = state_queue("CLUBDECO_TEST_PRINTER_REJECTING")
        fault = "clubdeco-scaled: no folder /nonexistent/clubdeco-test"
        enable = f"once the printer is ready, enable it (cupsenable {broken}) and print again"
        gone = {"LD_PRELOAD": os.environ["CUPS_GONE_AFTER_JOB"]}

        def reset():
            for name in (broken, paused):
                run(["cancel", "-x", "-a", name], check=False)
            run(["cupsenable", broken], check=False)
        reset()
        self.addCleanup(reset)
        measure = ("from 0 to 150 mm, then store what they measure:",
                   "  clubdeco calibrate --printer {queue} --measured ACROSS_MM,DOWN_MM")
        cases = [
            ("refusing", rejecting, {}, 1, [f"The printer {rejecting} is not accepting jobs"], 0),
            ("paused", paused, {}, 0, [
                f"The printer {paused} is paused: the job waits in its queue. Once the "
                f"calibration page has printed, measure its two rulers {measure[0]}",
                measure[1].format(queue=paused)], 1),
            ("stopped while printing", broken, {}, 1, [
                f"The printer {broken} stopped the job: {fault}",
                f"hint: the job was cancelled; {enable}"], 0),
            ("already stopped", broken, {}, 1, [
                f"The printer {broken} is stopped: {fault}", f"hint: {enable}"], 0),
            ("print system ending under the job", paused, gone, 1, [
                "The print system (CUPS) stopped while the job was sent: the job may be lost",
                "hint: start the print system (cupsd) and print again"], None),
        ]
        for label, name, env, status, message, waiting in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as config:
                before = job_ids(name)
                result = run([CLUBDECO, "calibrate", "--printer", name],
                             env={**env, "XDG_CONFIG_HOME": config}, check=False)
                lines = [line for line in (result.stdout + result.stderr).strip().splitlines()
                         if not line.startswith("qt.")]
                self.assertEqual((result.returncode, lines), (status, message))
                if waiting is not None:
                    # A refused or stopped page leaves nothing to print later.
                    left = run(["lpstat", "-W", "not-completed", "-o", name], check=False)
                    self.assertEqual(len(job_ids(name) - before),
                                     waiting + (1 if label == "stopped while printing" else 0))
                    self.assertEqual(len(left.stdout.splitlines()), waiting)
                run(["cancel", "-x", "-a", paused], check=False)

    def test_long_titles_are_shortened(self):
        # A club named with 40 000 characters titles its job: the print system takes 255
        # bytes at most, and the job goes through under a shortened title.
        name = state_queue("CLUBDECO_TEST_PRINTER_PAUSED")
        self.addCleanup(run, ["cancel", "-x", "-a", name], check=False)
        with tempfile.TemporaryDirectory() as folder:
            club = Path(folder) / "club.json"
            club.write_text(json.dumps({"name": "é" * 20000, "sections": [
                {"name": "neck", "diameter1": 2.6, "diameter2": 4, "distance": 5}]}))
            before = job_ids(name)
            code, lines = self.print_on(name, ["--club", str(club)])
        self.assertEqual((code, lines[-1:]),
                         (0, [f"The printer {name} is paused: the job waits in its queue"]))
        new = job_ids(name) - before
        self.assertEqual(len(new), 1)
        title = job_name(name, new.pop())
        self.assertLessEqual(len(title.encode()), 255)
        self.assertTrue(title.startswith("clubdeco éé") and title.endswith("é…"), title)


class ExportedPdf(OutlineChecks, unittest.TestCase):
    def test_outline_is_placed_from_the_paper_edges(self):
        cases = [("a4", "0", (210, 297)), ("a4", "-8", (210, 297)),
                 ("letter", "0", (215.9, 279.4))]
        for paper, shift, size in cases:
            with self.subTest(paper=paper, shift=shift), tempfile.TemporaryDirectory() as tmp:
                target = Path(tmp) / "pattern.pdf"
                run([CLUBDECO, "export", "--format", "pdf", "--output", str(target),
                     "--paper", paper, "--decimal-separator", ".", "--shift", shift])
                page = pdf_outline.measure(target)
                # Qt rounds the paper to whole points: A4 is 595 x 842 pt.
                self.assertAlmostEqual(page.width_mm, size[0], delta=0.4)
                self.assertAlmostEqual(page.height_mm, size[1], delta=0.4)
                self.check_outline(target, (0, 0), shift, f"export {paper}, shift {shift}")
                self.assertEqual(os.listdir(tmp), ["pattern.pdf"])

    def test_default_paper_is_a4_and_the_extension_names_the_format(self):
        with tempfile.TemporaryDirectory() as tmp:
            target = Path(tmp) / "pattern.pdf"
            run([CLUBDECO, "export", "--output", str(target)])
            page = pdf_outline.measure(target)
            self.assertAlmostEqual(page.width_mm, 210, delta=0.4)
            self.assertAlmostEqual(page.height_mm, 297, delta=0.4)

    def test_paper_misuse_is_refused(self):
        cases = [("unknown paper", ["--format", "pdf", "--paper", "a5"], "--paper takes a4"),
                 ("paper for svg", ["--format", "svg", "--paper", "a4"], "pdf only")]
        for label, args, message in cases:
            with self.subTest(label), tempfile.TemporaryDirectory() as tmp:
                result = run([CLUBDECO, "export", "--output", str(Path(tmp) / "p"), *args],
                             check=False)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(os.listdir(tmp), [])

    def test_failure_leaves_nothing_behind(self):
        with tempfile.TemporaryDirectory() as tmp:
            old = Path(tmp) / "old.pdf"
            old.write_bytes(b"earlier file")
            cases = [
                ("missing folder", Path(tmp) / "missing" / "p.pdf", [], "Cannot write"),
                # Refused by the page-fit check, long before the device's range.
                ("outline too large", old, ["--shift", "100000000"],
                 "The outline does not fit the page: it runs 999999853.7 mm past the bottom edge"),
            ]
            for label, target, extra, message in cases:
                with self.subTest(label):
                    result = run([CLUBDECO, "export", "--format", "pdf", "--output", str(target),
                                  "--decimal-separator", ".", *extra], check=False)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(message, result.stderr)
                    self.assertEqual(sorted(os.listdir(tmp)), ["old.pdf"])
                    self.assertEqual(old.read_bytes(), b"earlier file")


if __name__ == "__main__":
    cups_env.main()
