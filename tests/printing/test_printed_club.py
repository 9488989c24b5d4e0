"""A whole club on PDF pages, read back by poppler: written by `export --club --format pdf`
and printed by `print --club` through a real CUPS-PDF queue. Every cut line on a page lies on
the outline of a template placed there (through the transform the command reports), and every
template is whole.

Needs CLUBDECO_EXECUTABLE, and for the queue CLUBDECO_TEST_PRINTER and
CLUBDECO_TEST_PRINTER_OUT (set by ./test's CUPS service).
"""
import json
import re
import math
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import cups_env  # noqa: E402
from cups_env import required  # noqa: E402
import pdf_outline  # noqa: E402
from test_printed_outline import printed_pdfs  # noqa: E402

CLUBDECO = os.environ["CLUBDECO_EXECUTABLE"]
EXAMPLE = Path(__file__).parent.parent.parent / "examples" / "club.json"
TOLERANCE_MM = 0.1


def run(*args):
    result = subprocess.run([CLUBDECO, *args], capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr}")
    return result


def shapes():
    """Each section's template: ("sector", inner, outer, alpha) or ("rectangle", w, h)."""
    out = json.loads(run("compute", "--club", str(EXAMPLE), "--json").stdout)
    tabs = {s["name"]: s.get("tab", 0) * 10
            for s in json.loads(EXAMPLE.read_text(encoding="utf-8"))["sections"]}
    result = {}
    for s in out["sections"]:
        f = s["fields"]
        if s["shape"] == "rectangle":
            result[s["name"]] = ("rectangle", s["arcs_cm"][0] * 10 + tabs[s["name"]],
                                 f["Dist"] * 10)
        else:
            inner, outer = sorted([abs(f["UpDist"]) * 10, abs(f["BigR"]) * 10])
            result[s["name"]] = ("sector", inner, outer, abs(f["Alpha"]))
    return result


def segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def to_template(point, t):
    a, b, c, d, e, f = t
    x, y = point[0] - e, point[1] - f
    return (a * x + b * y, c * x + d * y)


def boundary_distance(p, shape):
    """The distance from a point (template mm) to the template's cut line."""
    x, y = p
    if shape[0] == "rectangle":
        _, w, h = shape
        corners = [(0, 0), (w, 0), (w, h), (0, h), (0, 0)]
        return min(segment_distance(p, a, b) for a, b in zip(corners, corners[1:]))
    _, r0, r1, alpha = shape
    r, angle = math.hypot(x, y), math.atan2(x, y)
    ends = []
    for side in (-alpha, alpha):
        a = (r0 * math.sin(side), r0 * math.cos(side))
        b = (r1 * math.sin(side), r1 * math.cos(side))
        ends.append(segment_distance(p, a, b))
    if abs(angle) <= alpha:
        ends += [abs(r - r0), abs(r - r1)]
    return min(ends)


class ClubPages:
    def check_pages(self, pdfs, layout):
        """Each page's black strokes lie on its templates' outlines, and every outline is
        drawn whole."""
        all_shapes = shapes()
        with tempfile.TemporaryDirectory() as tmp:
            pages = []
            for pdf in pdfs:
                count = pdf_outline.page_count(pdf)
                for n in range(1, count + 1):
                    single = Path(tmp) / f"{Path(pdf).stem}-{n}.pdf"
                    subprocess.run(["pdfseparate", "-f", str(n), "-l", str(n), str(pdf),
                                    str(single)], check=True)
                    pages.append(pdf_outline.measure(single))
        self.assertEqual(len(pages), len(layout["pages"]))
        for page, planned in zip(pages, layout["pages"]):
            placed = [(all_shapes[t["section"]], t["transform"]) for t in planned["templates"]]
            self.assertIn("rgb(0%,0%,0%)", page.colours)
            drawn_length = 0
            for stroke in page.strokes:
                # Every millimetre along the stroke: a guide's ends touch the outline too.
                points = [point for a, b in zip(stroke, stroke[1:])
                          for k in range(max(1, int(math.dist(a, b))))
                          for point in [(a[0] + (b[0] - a[0]) * k / max(1, int(math.dist(a, b))),
                                         a[1] + (b[1] - a[1]) * k / max(1, int(math.dist(a, b))))]]
                for point in points + [stroke[-1]]:
                    nearest = min(boundary_distance(to_template(point, t), shape)
                                  for shape, t in placed)
                    if nearest > TOLERANCE_MM:
                        break
                else:
                    drawn_length += sum(math.dist(a, b) for a, b in zip(stroke, stroke[1:]))
            expected = 0
            for shape, _ in placed:
                if shape[0] == "rectangle":
                    expected += 2 * (shape[1] + shape[2])
                else:
                    _, r0, r1, alpha = shape
                    expected += 2 * alpha * (r0 + r1) + 2 * (r1 - r0)
            # The cut lines on the templates add up to every outline, whole.
            self.assertAlmostEqual(drawn_length, expected, delta=expected * 0.002)


class ExportedClubPdf(ClubPages, unittest.TestCase):
    def test_pages_hold_every_template_at_true_size(self):
        with tempfile.TemporaryDirectory() as tmp:
            pdf = Path(tmp) / "club.pdf"
            out = run("export", "--club", str(EXAMPLE), "--output", str(pdf), "--json")
            layout = json.loads(out.stdout)
            info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True).stdout
            self.assertIn("clubdeco Practice club 52 cm", info)
            self.assertEqual(sum(len(p["templates"]) for p in layout["pages"]), 12)
            self.check_pages([pdf], layout)


class PrintedClub(ClubPages, unittest.TestCase):
    def test_printed_through_the_queue(self):
        name, = required("CLUBDECO_TEST_PRINTER")
        result, pdfs = printed_pdfs([CLUBDECO, "print", "--club", str(EXAMPLE), "--printer",
                                     name, "--json"], self)
        layout = json.loads(result.stdout)
        self.assertEqual(len(pdfs), 1)  # one job for the whole club
        self.check_pages(pdfs, layout)

    def test_printed_on_the_paper_asked_for(self):
        name, = required("CLUBDECO_TEST_PRINTER")
        result, pdfs = printed_pdfs([CLUBDECO, "print", "--club", str(EXAMPLE), "--printer",
                                     name, "--paper", "a3", "--json"], self)
        layout = json.loads(result.stdout)
        self.assertEqual(layout["paper"]["name"], "a3")
        self.assertAlmostEqual(layout["paper"]["width_mm"], 297, delta=0.5)
        self.assertAlmostEqual(layout["paper"]["height_mm"], 420, delta=0.5)
        info = subprocess.run(["pdfinfo", str(pdfs[0])], capture_output=True, text=True).stdout
        width, height = map(float, re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info).groups())
        self.assertAlmostEqual(width * 25.4 / 72, 297, delta=1)
        self.assertAlmostEqual(height * 25.4 / 72, 420, delta=1)
        self.check_pages(pdfs, layout)

    def test_a_club_that_cannot_be_laid_out_sends_no_job(self):
        # A body larger than the page: the command fails, and no blank page comes out of the
        # printer (the pages are drawn whole before the job starts).
        from test_printed_outline import job_ids, queue
        name, _ = queue()
        with tempfile.TemporaryDirectory() as tmp:
            club = Path(tmp) / "big.json"
            club.write_text('{"name": "Big", "sections": [{"name": "body", "diameter1": 30, '
                            '"diameter2": 60, "distance": 40}]}', encoding="utf-8")
            before = job_ids(name)
            result = subprocess.run([CLUBDECO, "print", "--club", str(club), "--printer", name],
                                    capture_output=True, text=True, timeout=120)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("does not fit", result.stderr)
            self.assertEqual(job_ids(name) - before, set())


if __name__ == "__main__":
    cups_env.main()
