#!/usr/bin/env python3
"""`clubdeco export` read back by real readers: DXF by ezdxf, SVG by librsvg (rsvg-convert)
and poppler; plus the command's failures, which leave no file behind."""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

import ezdxf

EXE = os.environ["CLUBDECO_EXECUTABLE"]
TOLERANCE_MM = 0.001

# Entries that shape the outline differently (texts with "."); the shift moves it on the page.
CASES = [
    ("default", ["--diameter1", "4.385", "--diameter2", "5.97", "--distance", "4"]),
    ("alpha above 90 degrees", ["--diameter1", "2", "--diameter2", "8", "--distance", "4"]),
    ("diameter 1 above diameter 2",
     ["--diameter1", "5.97", "--diameter2", "4.385", "--distance", "4"]),
    ("shifted up", ["--shift", "-8"]),
    ("diameter 1 of 0", ["--diameter1", "0", "--diameter2", "5.97", "--distance", "4"]),
]


def run(*args):
    env = dict(os.environ, LC_ALL="C")
    return subprocess.run([EXE, *args], capture_output=True, text=True, env=env)


def fields(entries):
    result = run("compute", "--json", "--decimal-separator", ".", *entries)
    assert result.returncode == 0, result.stdout + result.stderr
    import json
    return json.loads(result.stdout)["fields"]


def expected_geometry(f):
    """Millimetres, y down from the top of the printable area, as the print places it: each
    arc's radius, its ends (where the rays from the apex through the outline's corner points
    meet the circle) and those corner points, where the edges end."""
    apex = (105.0, f["Shift"] * 10)

    def arc(radius, side, rise):
        corners = [(apex[0] - side * 10, apex[1] + rise * 10),
                   (apex[0] + side * 10, apex[1] + rise * 10)]
        radius = abs(radius) * 10

        def on_circle(p):
            d = math.hypot(p[0] - apex[0], p[1] - apex[1])
            return (apex[0] + (p[0] - apex[0]) * radius / d,
                    apex[1] + (p[1] - apex[1]) * radius / d) if d else p
        return radius, [on_circle(p) for p in corners], corners
    return {
        "apex": apex,
        "outer": arc(f["BigR"], f["SideB"], f["InnerRise"] + f["EdgeRise"]),
        "inner": arc(f["UpDist"], f["SideA"], f["InnerRise"]),
    }


def frame_on_page(geometry, width, height):
    """The top-left corner, in the print's page millimetres, of the frame a file holds (the
    drawing with a 2 mm margin, whose own corner is the file's origin): the sector is
    symmetric about the apex's vertical and its lowest point is the outer arc's middle."""
    apex, radius = geometry["apex"], geometry["outer"][0]
    return apex[0] - width / 2, apex[1] + radius + 2 - height


def close(a, b):
    return all(abs(x - y) <= TOLERANCE_MM for x, y in zip(a, b))


def read_png(path):
    """Width, height and a function telling whether a pixel has ink (8-bit RGBA, as librsvg
    writes)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6), "expected 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, bpp = zlib.decompress(idat), width * 4, 4
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: 0 <= x < width and 0 <= y < height and rows[y][4 * x + 3] > 64


class ExportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="clubdeco-export-")
        self.addCleanup(self.dir.cleanup)

    def export(self, fmt, entries):
        path = os.path.join(self.dir.name, "pattern." + fmt)
        result = run("export", "--decimal-separator", ".", *entries, "--format", fmt,
                     "--output", path)
        self.assertEqual(result.returncode, 0, result.stderr)
        return path


class DxfTest(ExportTest):
    def test_arcs_and_lines_at_true_size(self):
        for name, entries in CASES:
            with self.subTest(name):
                geometry = expected_geometry(fields(entries))
                doc = ezdxf.readfile(self.export("dxf", entries))
                auditor = doc.audit()
                self.assertEqual(len(auditor.errors), 0, [str(e) for e in auditor.errors])
                self.assertEqual(doc.header.get("$INSUNITS"), 4)
                entities = list(doc.modelspace())
                self.assertTrue({e.dxftype() for e in entities} <= {"ARC", "LINE"})
                arcs = [e for e in entities if e.dxftype() == "ARC"]
                lines = [e for e in entities if e.dxftype() == "LINE"]
                self.assertEqual(len(lines), 2)

                # CAD's y points up: the page's y is mirrored, and the frame the SVG of the
                # same pattern shows (the drawing with a margin) has its lower-left corner at
                # CAD's origin, so the drawing lies in positive coordinates.
                root = ET.parse(self.export("svg", entries)).getroot()
                _, _, frame_width, frame_height = map(float, root.get("viewBox").split())
                frame_left, frame_top = frame_on_page(geometry, frame_width, frame_height)

                def cad(p):
                    return (p[0] - frame_left, frame_top + frame_height - p[1])
                # The drawing's lowest x and y lie at the 2 mm margin.
                self.assertTrue(close(doc.header["$EXTMIN"][:2], (2, 2)),
                                doc.header["$EXTMIN"])
                apex = cad(geometry["apex"])
                wanted = [geometry["outer"]] + ([geometry["inner"]] if geometry["inner"][0] else [])
                self.assertEqual(len(arcs), len(wanted))
                for arc, (radius, (left, right), _) in zip(arcs, wanted):
                    self.assertTrue(close(arc.dxf.center, apex), arc.dxf.center)
                    self.assertAlmostEqual(arc.dxf.radius, radius, delta=TOLERANCE_MM)
                    # Counter-clockwise from the left end to the right end, through the
                    # lowest point.
                    self.assertTrue(close(arc.start_point, cad(left)), (arc.start_point, left))
                    self.assertTrue(close(arc.end_point, cad(right)), (arc.end_point, right))
                    middle = (arc.dxf.start_angle + ((arc.dxf.end_angle - arc.dxf.start_angle)
                                                     % 360) / 2) % 360
                    self.assertAlmostEqual(middle, 270, delta=1e-6)

                # The edges end at the outline's corner points.
                outer_ends, inner_ends = geometry["outer"][2], geometry["inner"][2]
                for line, start, end in zip(lines, outer_ends, inner_ends):
                    self.assertTrue(close(line.dxf.start, cad(start)), (line.dxf.start, start))
                    self.assertTrue(close(line.dxf.end, cad(end)), (line.dxf.end, end))


class SvgTest(ExportTest):
    def test_true_size_in_librsvg(self):
        for name, entries in CASES:
            with self.subTest(name):
                geometry = expected_geometry(fields(entries))
                svg = self.export("svg", entries)
                root = ET.parse(svg).getroot()
                width = float(root.get("width").removesuffix("mm"))
                height = float(root.get("height").removesuffix("mm"))
                view_box = tuple(map(float, root.get("viewBox").split()))
                self.assertEqual(view_box, (0, 0, width, height))  # 1 unit = 1 mm
                left, top = frame_on_page(geometry, width, height)
                # One layer, the cut lines', holding one path.
                self.assertEqual(len(root), 1, "nothing else drawn")
                self.assertEqual(root[0].get("id"), "cut")
                paths = root[0].findall("{http://www.w3.org/2000/svg}path")
                self.assertEqual(len(paths), 1)
                self.assertEqual(len(root[0]), 1, "nothing else drawn")
                self.assertIn("A", paths[0].get("d"))

                # Every stroke inside the canvas, with a margin: the outer arc's ends and
                # lowest point, and the inner arc's ends.
                radius, (outer_left, outer_right), _ = geometry["outer"]
                apex = geometry["apex"]
                lowest = (apex[0], apex[1] + radius)
                for x, y in [outer_left, outer_right, lowest, *geometry["inner"][1]]:
                    self.assertTrue(left + 1 < x < left + width - 1, (x, left, width))
                    self.assertTrue(top + 1 < y < top + height - 1, (y, top, height))

                # librsvg's page is the size in mm, to a hundredth of a point.
                pdf = os.path.join(self.dir.name, "pattern.pdf")
                subprocess.run(["rsvg-convert", "-f", "pdf", "-o", pdf, svg], check=True)
                info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True,
                                      check=True).stdout
                w_pt, h_pt = map(float, re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts",
                                                  info).groups())
                self.assertAlmostEqual(w_pt, width / 25.4 * 72, delta=0.01)
                self.assertAlmostEqual(h_pt, height / 25.4 * 72, delta=0.01)

                # Rendered at 10 pixels per mm, the ink sits where the millimetres say.
                png = os.path.join(self.dir.name, "pattern.png")
                subprocess.run(["rsvg-convert", "--dpi-x", "254", "--dpi-y", "254", "-o", png,
                                svg], check=True)
                px_width, px_height, ink = read_png(png)
                self.assertLessEqual(abs(px_width - width * 10), 1)
                self.assertLessEqual(abs(px_height - height * 10), 1)

                def near_ink(x_mm, y_mm):
                    x, y = round((x_mm - left) * 10), round((y_mm - top) * 10)
                    return any(ink(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
                for point in [lowest, outer_left, outer_right, *geometry["inner"][1]]:
                    self.assertTrue(near_ink(*point), point)
                # Nothing inside the band between the arcs.
                inner_radius = geometry["inner"][0]
                self.assertFalse(near_ink(apex[0], apex[1] + (radius + inner_radius) / 2))


class DxfShiftTest(ExportTest):
    def test_any_shift_keeps_the_arcs_circular(self):
        # Shifts with six decimals once rounded the arcs' x and y from different offsets, and
        # most such exports were refused as ellipses. A fixed seed keeps the table the same.
        import random
        rng = random.Random(20261215)
        shifts = ["%.6f" % rng.uniform(-20, 20) for _ in range(200)]
        geometry = expected_geometry(fields([]))  # the radii do not depend on the shift
        for shift in shifts:
            with self.subTest(shift=shift):
                entities = list(ezdxf.readfile(self.export("dxf", ["--shift", shift]))
                                .modelspace())
                arcs = sorted((e for e in entities if e.dxftype() == "ARC"),
                              key=lambda e: e.dxf.radius)
                self.assertEqual([e.dxftype() for e in entities].count("LINE"), 2)
                self.assertEqual(len(arcs), 2)
                for arc, name in zip(arcs, ("inner", "outer")):
                    self.assertAlmostEqual(arc.dxf.radius, geometry[name][0], delta=TOLERANCE_MM)


class FailureTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="clubdeco-export-")
        self.addCleanup(self.dir.cleanup)

    def test_errors_exit_with_a_message_and_leave_no_file(self):
        target = os.path.join(self.dir.name, "out.svg")
        cases = [
            ("failed computation", ["--diameter1", "5", "--diameter2", "5"], target, 1,
             "Floating point division by zero"),
            ("outline does not fit", ["--diameter1", "0", "--diameter2", "1e9", "--distance",
                                      "1e9"], target, 1, "too large"),
            ("unwritable path", [], os.path.join(self.dir.name, "no", "such", "dir.svg"), 1,
             "Cannot write"),
            ("output is a directory", ["--format", "svg"], self.dir.name + "/", 1,
             "Cannot write"),
            ("unknown format", ["--format", "png"], target, 2, "Unknown export format 'png'"),
            ("unknown format from the extension", [], target + ".png", 2,
             "Unknown export format 'png'"),
            ("entry refused", ["--diameter1", "abc"], target, 1, "'abc' is not a valid"),
        ]
        for name, args, output, status, message in cases:
            with self.subTest(name):
                result = run("export", "--decimal-separator", ".", *args, "--output", output)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(os.listdir(self.dir.name), [])

    def test_usage_errors_exit_2(self):
        for name, args in [("no output", ["--format", "svg"]),
                           ("no format and no extension", ["--output", "pattern"]),
                           ("unknown option", ["--output", "a.svg", "--colour", "red"])]:
            with self.subTest(name):
                result = run("export", *args)
                self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(os.listdir(self.dir.name), [])

    def test_failure_keeps_an_earlier_file(self):
        target = os.path.join(self.dir.name, "pattern.dxf")
        with open(target, "w") as f:
            f.write("earlier")
        result = run("export", "--diameter1", "0", "--diameter2", "1e9", "--distance", "1e9",
                     "--decimal-separator", ".", "--output", target)
        self.assertEqual(result.returncode, 1)
        with open(target) as f:
            self.assertEqual(f.read(), "earlier")
        self.assertEqual(os.listdir(self.dir.name), ["pattern.dxf"])

    def test_comma_locale_writes_points(self):
        target = os.path.join(self.dir.name, "pattern.svg")
        env = dict(os.environ, LC_ALL=os.environ.get("CLUBDECO_TEST_LOCALE", "de_DE.UTF-8"))
        result = subprocess.run([EXE, "export", "--output", target], capture_output=True,
                                text=True, env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = open(target).read()
        self.assertIn('width="179.675315mm"', text)
        self.assertNotRegex(text, r"\d,\d")


if __name__ == "__main__":
    unittest.main()
