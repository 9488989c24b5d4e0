"""A club whose body is far larger than A4, written by `export --club --format pdf` and
printed by `print --club` through the CUPS-PDF queue, read back with mutool trace: with
--layout tiles the small templates are packed and the body goes over tile pages that together
draw its whole outline; with --layout pieces the body's pieces are packed like any template.
Every black stroke lies on a template or piece placed on its page (through the transform the
command reports), each at true size, none nearer another than the packer's gap.

Needs CLUBDECO_EXECUTABLE, and for the queue CLUBDECO_TEST_PRINTER and
CLUBDECO_TEST_PRINTER_OUT (set by ./test's CUPS service).
"""
import json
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
import layout_pdf  # noqa: E402
from test_printed_outline import printed_pdfs  # noqa: E402

CLUBDECO = os.environ["CLUBDECO_EXECUTABLE"]
TOLERANCE_MM = 0.03
TAB_MM = 10
CLUB = {
    "name": "Body club",
    "sections": [
        {"name": "handle", "diameter1": 2.6, "diameter2": 2.6, "distance": 14, "stripes": 4,
         "tab": 1},
        {"name": "neck", "diameter1": 2.6, "diameter2": 4.0, "distance": 8, "notches": True},
        {"name": "body", "diameter1": 5, "diameter2": 9.5, "distance": 22, "stripes": 6,
         "bands": 2, "notches": True},
    ],
}


def run(*args, check=True):
    result = subprocess.run([CLUBDECO, *args], capture_output=True, text=True, timeout=300)
    if check and result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr}")
    return result


def rectangle(width, height):
    out = layout_pdf.Outline()
    corners = [(0, 0), (width, 0), (width, height), (0, height), (0, 0)]
    out.lines += list(zip(corners, corners[1:]))
    return out


class OversizeClub(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.club = Path(self.tmp.name) / "body.json"
        self.club.write_text(json.dumps(CLUB), encoding="utf-8")
        computed = json.loads(run("compute", "--club", str(self.club), "--json").stdout)
        self.shapes = {}
        for s in computed["sections"]:
            f = s["fields"]
            if s["shape"] == "rectangle":
                self.shapes[s["name"]] = ("rectangle", s["arcs_cm"][0] * 10, f["Dist"] * 10)
            else:
                inner, outer = sorted([abs(f["UpDist"]) * 10, abs(f["BigR"]) * 10])
                self.shapes[s["name"]] = ("sector", inner, outer, abs(f["Alpha"]))

    def outline(self, entry):
        """The cut line of a placed template or piece, in its section's millimetres."""
        shape = self.shapes[entry["section"]]
        tab = next(s.get("tab", 0) for s in CLUB["sections"]
                   if s["name"] == entry["section"]) * 10
        if shape[0] == "rectangle":
            return rectangle(shape[1] + tab, shape[2])
        _, inner, outer, alpha = shape
        piece = entry.get("piece")
        if not piece:
            return layout_pdf.sector(inner, outer, alpha)
        span = 2 * alpha / piece["count"]
        start = -alpha + (piece["index"] - 1) * span
        return layout_pdf.piece(inner, outer, start, start + span, TAB_MM)

    def check_pages(self, pdf, layout, tiled_pages):
        pages = layout_pdf.read(pdf)
        self.assertEqual(len(pages), len(layout["pages"]))
        body_drawn = []  # the body's tile pages: (page, transform)
        for page, planned in zip(pages, layout["pages"]):
            placed = [(self.outline(t), t["transform"]) for t in planned["templates"]]
            black = [s for s in page.strokes if s.is_black()]
            self.assertTrue(black)
            for stroke in black:
                self.assertAlmostEqual(stroke.width_mm, 0.2, delta=0.01)
                for point in stroke.points():
                    nearest = min(o.distance(layout_pdf.to_template(t, point)) for o, t in placed)
                    self.assertLess(nearest, TOLERANCE_MM, f"page {planned['label']}: {point}")
            if planned["label"][0].isalpha():
                body_drawn.append((black, planned["templates"][0]["transform"]))
                continue
            # Packed whole: every point of each outline is drawn, and no two come nearer
            # than the packer's 5 mm gap.
            segments = [seg for s in black for path in s.subpaths for seg in zip(path, path[1:])]
            on_page = []
            for outline, t in placed:
                samples = [layout_pdf._apply(t, *p) for p in outline.samples(2.0)]
                for p in samples:
                    self.assertLess(min(layout_pdf._segment_distance(p, a, b)
                                        for a, b in segments), TOLERANCE_MM)
                on_page.append(samples)
            for i, a in enumerate(on_page):
                for b in on_page[i + 1:]:
                    self.assertGreater(min(math.dist(p, q) for p in a for q in b), 4.9)
        self.assertEqual(len(body_drawn), tiled_pages)
        if tiled_pages:
            # The tile pages together draw the body's whole outline.
            body = self.outline({"section": "body"})
            for p in body.samples(2.0):
                self.assertTrue(any(
                    min(layout_pdf._segment_distance(layout_pdf._apply(t, *p), a, b)
                        for s in black for path in s.subpaths for a, b in zip(path, path[1:]))
                    < TOLERANCE_MM for black, t in body_drawn), p)

    def test_page_layout_refuses_the_body_by_name(self):
        pdf = Path(self.tmp.name) / "club.pdf"
        result = run("export", "--club", str(self.club), "--output", str(pdf), check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("section 'body'", result.stderr)
        self.assertIn("hint: print it over pages of its own with --layout tiles, or cut it in "
                      "pieces with --layout pieces", result.stderr)
        self.assertFalse(pdf.exists())

    def test_tiles_after_the_packed_sheet(self):
        pdf = Path(self.tmp.name) / "club.pdf"
        layout = json.loads(run("export", "--club", str(self.club), "--output", str(pdf),
                                "--layout", "tiles", "--json").stdout)
        self.assertEqual([p["label"] for p in layout["pages"]], ["1", "A1", "B1"])
        self.check_pages(pdf, layout, 2)
        text = " ".join(t for page in layout_pdf.read(pdf)[1:] for t in page.texts)
        self.assertIn("Body club · body · copy 1 of 1", text)

    def test_pieces_packed_with_the_rest(self):
        pdf = Path(self.tmp.name) / "club.pdf"
        layout = json.loads(run("export", "--club", str(self.club), "--output", str(pdf),
                                "--layout", "pieces", "--json").stdout)
        pieces = [t["piece"] for p in layout["pages"] for t in p["templates"] if "piece" in t]
        self.assertEqual(sorted(p["index"] for p in pieces), [1, 2])
        self.assertEqual(len(layout["pages"]), 3)
        self.check_pages(pdf, layout, 0)

    def test_tiles_printed_through_the_queue(self):
        name, = required("CLUBDECO_TEST_PRINTER")
        result, pdfs = printed_pdfs([CLUBDECO, "print", "--club", str(self.club), "--printer",
                                     name, "--layout", "tiles", "--json"], self)
        layout = json.loads(result.stdout)
        self.assertEqual(len(pdfs), 1)  # one job for the whole club
        tiles = sum(1 for p in layout["pages"] if p["label"][0].isalpha())
        self.assertGreaterEqual(tiles, 2)
        self.check_pages(pdfs[0], layout, tiles)


if __name__ == "__main__":
    cups_env.main()
