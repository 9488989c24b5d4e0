"""Sectors of every width printed and exported at true size: the page carries the whole
sector, its outer arc as long as the wider circle, whichever end was typed first.

Run as test_wide_sectors.py SUITE, with the environment of test_printed_outline.py.
"""
import json
import math
import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import cups_env  # noqa: E402
import pdf_outline  # noqa: E402
from test_printed_outline import CLUBDECO, PROBE, printed_pdfs, queue, run  # noqa: E402

# Diameter 1, Diameter 2, Distance and a shift that puts the whole sector on one A4 page. (A
# club body typed wide end first, 9 -> 5 over 20, needs two pages: the layout tests take it.)
CASES = [
    ("steep short taper", ("5", "9", "3"), "4"),
    ("whole cone", ("0", "6", "4"), "3"),
    ("wide end first", ("6", "4", "8"), "-14"),
]


def entries(d1, d2, dist, shift):
    return ["--decimal-separator", ".", "--diameter1", d1, "--diameter2", d2,
            "--distance", dist, "--shift", shift]


def fields(values, shift):
    out = run([CLUBDECO, "compute", "--json", *entries(*values, shift)])
    return json.loads(out.stdout)["fields"]


class SectorChecks:
    def check_sector(self, pdf, origin, values, shift, label):
        f = fields(values, shift)
        page = pdf_outline.measure(pdf)
        self.assertEqual(pdf_outline.page_count(pdf), 1)
        self.assertEqual(page.others, [])
        apex = (origin[0] + 105, origin[1] + f["Shift"] * 10)
        wide, narrow = (max(map(float, values[:2])), min(map(float, values[:2])))
        # Two arcs as long as the circles and two edges as long as the distance.
        expected = 10 * (math.pi * (wide + narrow) + 2 * float(values[2]))
        print(f"{label}: {page.length():.2f} mm of outline, {expected:.2f} expected")
        self.assertAlmostEqual(page.length(), expected, delta=0.5 + expected * 0.003)
        for x, y in page.points():
            r = math.dist((x, y), apex)
            self.assertGreater(r, f["UpDist"] * 10 - 0.1)
            self.assertLess(r, f["BigR"] * 10 + 0.1)
        xmin, xmax, ymin, ymax = page.bounds()
        self.assertAlmostEqual(ymax, apex[1] + f["BigR"] * 10, delta=0.1)
        if f["Alpha"] > math.pi / 2:
            # Wider than a half turn: the outer arc's ends stand above the apex and the arc
            # passes through its leftmost and rightmost points.
            self.assertAlmostEqual(ymin, apex[1] + (f["InnerRise"] + f["EdgeRise"]) * 10,
                                   delta=0.1)
            self.assertLess(ymin, apex[1])
            self.assertAlmostEqual(xmin, apex[0] - f["BigR"] * 10, delta=0.1)
            self.assertAlmostEqual(xmax, apex[0] + f["BigR"] * 10, delta=0.1)


class WideSectorsExportedPdf(SectorChecks, unittest.TestCase):
    def test_true_sector_on_the_page(self):
        for label, values, shift in CASES:
            with self.subTest(label), tempfile.TemporaryDirectory() as tmp:
                target = Path(tmp) / "pattern.pdf"
                run([CLUBDECO, "export", "--format", "pdf", "--output", str(target),
                     *entries(*values, shift)])
                self.check_sector(target, (0, 0), values, shift, f"export, {label}")


class WideSectorsPrintedThroughTheQueue(SectorChecks, unittest.TestCase):
    def test_true_sector_printed(self):
        name, _ = queue()
        result, pdfs = printed_pdfs([PROBE, "--printer", name], self)
        report = json.loads(result.stdout)
        origin = (report["printableLeftMm"], report["printableTopMm"])
        for label, values, shift in CASES:
            with self.subTest(label):
                _, pdfs = printed_pdfs([CLUBDECO, "print", "--printer", name,
                                        *entries(*values, shift)], self)
                self.assertEqual(len(pdfs), 1)
                self.check_sector(pdfs[0], origin, values, shift, f"clubdeco print, {label}")


if __name__ == "__main__":
    cups_env.main()
