"""The strokes of a PDF page as mutool draws them: `mutool trace` lists every path with its
colour, width and transform, so coordinates are exact (no rasterising, no clip rescaling).

All lengths are millimetres from the page's top-left corner, y downward.
"""
import math
import subprocess
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field

PT_TO_MM = 25.4 / 72


@dataclass
class Stroke:
    colour: tuple
    width_mm: float
    # Each subpath as the points it passes: line ends, and curve ends (control points left out).
    subpaths: list = field(default_factory=list)

    def segments(self):
        """Straight pieces between consecutive points, each ((x1, y1), (x2, y2))."""
        return [(a, b) for path in self.subpaths for a, b in zip(path, path[1:])]


@dataclass
class Page:
    width_mm: float
    height_mm: float
    strokes: list


def _numbers(text):
    return [float(v) for v in text.split()]


def read(pdf, page=1):
    """The strokes of one page of `pdf`."""
    xml = subprocess.run(["mutool", "trace", str(pdf), str(page)], check=True,
                         capture_output=True, text=True, timeout=60).stdout
    root = ET.fromstring(xml)
    page_el = root.find("page")
    x0, y0, x1, y1 = _numbers(page_el.get("mediabox"))
    height_pt = y1 - y0
    strokes = []
    for path in page_el.iter("stroke_path"):
        a, b, c, d, e, f = _numbers(path.get("transform"))

        # The transform takes the path to MuPDF's device space: points from the page's
        # top-left corner, y already downward.
        def to_mm(x, y):
            return ((a * x + c * y + e) * PT_TO_MM, (b * x + d * y + f) * PT_TO_MM)

        # A line width in user units grows with the transform's scale.
        scale = math.sqrt(abs(a * d - b * c))
        stroke = Stroke(tuple(_numbers(path.get("color") or "0")),
                        float(path.get("linewidth")) * scale * PT_TO_MM)
        current = None
        for op in path:
            if op.tag == "moveto":
                current = [to_mm(float(op.get("x")), float(op.get("y")))]
                stroke.subpaths.append(current)
            elif op.tag == "lineto":
                current.append(to_mm(float(op.get("x")), float(op.get("y"))))
            elif op.tag == "curveto":
                current.append(to_mm(float(op.get("x3")), float(op.get("y3"))))
            elif op.tag == "closepath" and current:
                current.append(current[0])
        strokes.append(stroke)
    return Page((x1 - x0) * PT_TO_MM, height_pt * PT_TO_MM, strokes)


def straight_lines(page, axis, min_length_mm):
    """Lines at least `min_length_mm` long along `axis` ("x": horizontal, "y": vertical), within
    0.01 mm of it, as (length, (x1, y1), (x2, y2)), longest first."""
    found = []
    for stroke in page.strokes:
        for p, q in stroke.segments():
            dx, dy = abs(q[0] - p[0]), abs(q[1] - p[1])
            along, across = (dx, dy) if axis == "x" else (dy, dx)
            if along >= min_length_mm and across <= 0.01:
                found.append((math.dist(p, q), p, q))
    return sorted(found, key=lambda line: -line[0])
