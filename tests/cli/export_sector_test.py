#!/usr/bin/env python3
"""The exported sector is the true one for every kind of club: arc lengths read back from DXF
by ezdxf and from SVG by librsvg."""

import json
import math
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

import ezdxf
from ezdxf.math import arc_angle_span_deg

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "printing"))
import pdf_outline  # noqa: E402

EXE = os.environ["CLUBDECO_EXECUTABLE"]
TOLERANCE_MM = 0.01

# Diameter 1, Diameter 2, Distance; the half angle in degrees.
CASES = [
    ("steep short taper", ("5", "9", "3"), 120),
    ("wide end first", ("9", "5", "20"), 18),
    ("whole cone", ("0", "6", "4"), 135),
    ("full disc", ("0", "8", "4"), 180),
    ("full ring", ("4", "12", "4"), 180),
    ("half turn exactly", ("5", "9", "4"), 90),
    ("default", ("4.385", "5.97", "4"), 35.6625),
]


def turned_degrees(entity):
    """The degrees an ARC or a CIRCLE of the DXF turns through."""
    if entity.dxftype() == "CIRCLE":
        return 360.0
    return arc_angle_span_deg(entity.dxf.start_angle, entity.dxf.end_angle)


def run(*args):
    return subprocess.run([EXE, *args], capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL="C"))


def entries(d1, d2, dist):
    return ["--decimal-separator", ".", "--diameter1", d1, "--diameter2", d2,
            "--distance", dist]


def expected(d1, d2, dist):
    """Millimetres: the outer and inner arc lengths (π × each diameter) and the edge length."""
    wide, narrow = max(float(d1), float(d2)), min(float(d1), float(d2))
    return math.pi * wide * 10, math.pi * narrow * 10, float(dist) * 10


class SectorExportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="clubdeco-sector-")
        self.addCleanup(self.dir.cleanup)

    def export(self, fmt, name, values):
        path = os.path.join(self.dir.name, name.replace(" ", "-") + "." + fmt)
        result = run("export", *entries(*values), "--format", fmt, "--output", path)
        self.assertEqual(result.returncode, 0, result.stderr)
        return path

    def read_by_librsvg(self, svg):
        """The strokes as librsvg reads them, written back as cairo's SVG (arcs become cubic
        curves) and sampled into polylines, in the file's own millimetres."""
        rendered = os.path.join(self.dir.name, "rendered.svg")
        subprocess.run(["rsvg-convert", "-f", "svg", "-o", rendered, svg], check=True)
        paths = ET.parse(rendered).getroot().iter("{http://www.w3.org/2000/svg}path")
        return [line for path in paths
                for line in pdf_outline._polylines(path.get("d"), (1, 0, 0, 1, 0, 0))]

    def test_dxf_arcs_are_as_long_as_the_circles(self):
        for name, values, degrees in CASES:
            with self.subTest(name):
                outer_mm, inner_mm, edge_mm = expected(*values)
                doc = ezdxf.readfile(self.export("dxf", name, values))
                self.assertEqual(len(doc.audit().errors), 0)
                # A whole turn's arcs are whole circles: CIRCLE entities.
                arcs = [e for e in doc.modelspace() if e.dxftype() in ("ARC", "CIRCLE")]
                lines = [e for e in doc.modelspace() if e.dxftype() == "LINE"]
                lengths = sorted((math.radians(turned_degrees(a)) * a.dxf.radius for a in arcs),
                                 reverse=True)
                # A narrow end of 0 has no inner arc to cut.
                wanted = [outer_mm] + ([inner_mm] if inner_mm else [])
                self.assertEqual(len(lengths), len(wanted))
                for got, want in zip(lengths, wanted):
                    self.assertAlmostEqual(got, want, delta=TOLERANCE_MM)
                spans = sorted(turned_degrees(a) for a in arcs)
                for span in spans:
                    self.assertAlmostEqual(span, 2 * degrees, delta=1e-4)
                # Each edge runs along a radius from an end of the outer arc to an end of the
                # inner one (to the apex for a whole cone).
                centre = arcs[0].dxf.center
                radii = sorted((a.dxf.radius for a in arcs), reverse=True) + [0.0]

                # An end of an arc of that radius; anywhere on a whole circle, which has none.
                def at_end(p, radius):
                    if radius == 0:
                        return math.dist(p, centre) < TOLERANCE_MM
                    return any(math.dist(p, q) < TOLERANCE_MM if a.dxftype() == "ARC"
                               else abs(math.dist(p, a.dxf.center) - radius) < TOLERANCE_MM
                               for a in arcs if a.dxf.radius == radius
                               for q in ((a.start_point, a.end_point)
                                         if a.dxftype() == "ARC" else (None,)))
                self.assertEqual(len(lines), 2)
                for line in lines:
                    start, end = line.dxf.start, line.dxf.end
                    self.assertAlmostEqual(math.dist(start, end), edge_mm, delta=TOLERANCE_MM)
                    self.assertTrue(at_end(start, radii[0]), start)
                    self.assertTrue(at_end(end, radii[1]), end)

    def test_svg_read_by_librsvg_has_arcs_as_long_as_the_circles(self):
        for name, values, degrees in CASES:
            with self.subTest(name):
                outer_mm, inner_mm, edge_mm = expected(*values)
                svg = self.export("svg", name, values)
                strokes = self.read_by_librsvg(svg)
                lengths = sorted((sum(math.dist(a, b) for a, b in zip(s, s[1:]))
                                  for s in strokes), reverse=True)
                wanted = sorted([outer_mm, edge_mm, edge_mm] + ([inner_mm] if inner_mm else []),
                                reverse=True)
                self.assertEqual(len(lengths), len(wanted), lengths)
                # librsvg turns each arc into cubics of up to 90°: a few hundredths of a mm.
                for got, want in zip(lengths, wanted):
                    self.assertAlmostEqual(got, want, delta=0.05)
                # The outline reaches above the apex exactly when the sector is wider than a
                # half turn: its height is the outer radius plus the ends' rise above it.
                fields = json.loads(run("compute", "--json", *entries(*values)).stdout)["fields"]
                ys = [y for stroke in strokes for _, y in stroke]
                ymin, ymax = min(ys), max(ys)
                outer_radius = fields["BigR"] * 10
                top_above_apex = max(0.0, -(fields["InnerRise"] + fields["EdgeRise"]) * 10)
                self.assertAlmostEqual(ymax - ymin,
                                       outer_radius + top_above_apex if degrees > 90
                                       else outer_radius - fields["InnerRise"] * 10,
                                       delta=0.05)


if __name__ == "__main__":
    unittest.main()
