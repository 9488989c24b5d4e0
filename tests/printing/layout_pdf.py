"""Reads a template's pages back from a PDF with mutool trace (MuPDF), and the geometry to
check them against: the sector and its pieces in template millimetres (apex at the origin, x
to the right, y down; angles from the axis, positive towards +x).
"""
import math
import subprocess
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field

PT_TO_MM = 25.4 / 72
CURVE_SAMPLES = 128  # a 45° cubic of 450 mm radius sampled this finely sags under 0.003 mm


@dataclass
class Stroke:
    colour: tuple
    width_mm: float
    dashed: bool
    subpaths: list  # polylines of (x, y) in mm from the page's top-left corner

    def is_black(self):
        return all(c == 0 for c in self.colour)

    def points(self):
        return [p for s in self.subpaths for p in s]


@dataclass
class Page:
    width_mm: float
    height_mm: float
    strokes: list = field(default_factory=list)
    fill_colours: list = field(default_factory=list)
    text_colours: list = field(default_factory=list)
    texts: list = field(default_factory=list)  # each text drawn, whichever way it runs


def _apply(m, x, y):
    a, b, c, d, e, f = m
    return (a * x + c * y + e, b * x + d * y + f)


def _subpaths(element, m):
    out, current, start, last = [], [], None, None
    to_mm = lambda p: (p[0] * PT_TO_MM, p[1] * PT_TO_MM)
    for op in element:
        if op.tag == "moveto":
            if len(current) > 1:
                out.append(current)
            last = _apply(m, float(op.get("x")), float(op.get("y")))
            start = last
            current = [to_mm(last)]
        elif op.tag == "lineto":
            last = _apply(m, float(op.get("x")), float(op.get("y")))
            current.append(to_mm(last))
        elif op.tag == "curveto":
            p1 = _apply(m, float(op.get("x1")), float(op.get("y1")))
            p2 = _apply(m, float(op.get("x2")), float(op.get("y2")))
            p3 = _apply(m, float(op.get("x3")), float(op.get("y3")))
            p0 = last
            for i in range(1, CURVE_SAMPLES + 1):
                t = i / CURVE_SAMPLES
                u = 1 - t
                x = u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0]
                y = u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]
                current.append(to_mm((x, y)))
            last = p3
        elif op.tag == "closepath":
            if start is not None:
                current.append(to_mm(start))
                last = start
    if len(current) > 1:
        out.append(current)
    return out


def _colour(element):
    return tuple(float(v) for v in element.get("color", "0").split())


def read(pdf):
    """The PDF's pages: strokes with their colour, width and subpaths in mm (device space, y
    down from the top-left corner), and the colours of fills and text."""
    xml = subprocess.run(["mutool", "trace", str(pdf)], capture_output=True, text=True,
                         check=True, timeout=120).stdout
    root = ET.fromstring(xml)
    pages = []
    for page in root.iter("page"):
        x0, y0, x1, y1 = (float(v) for v in page.get("mediabox").split())
        out = Page((x1 - x0) * PT_TO_MM, (y1 - y0) * PT_TO_MM)
        for element in page.iter():
            if element.tag == "stroke_path":
                m = tuple(float(v) for v in element.get("transform").split())
                # The line width is in user space; the device's is its image under the
                # transform (which only turns and scales here).
                scale = math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))
                out.strokes.append(Stroke(_colour(element),
                                          float(element.get("linewidth", "1")) * scale * PT_TO_MM,
                                          element.get("dash") is not None,
                                          _subpaths(element, m)))
            elif element.tag == "fill_path":
                out.fill_colours.append(_colour(element))
            elif element.tag in ("fill_text", "stroke_text"):
                out.text_colours.append(_colour(element))
                # MuPDF names the space glyph by a tab.
                out.texts.append("".join(g.get("unicode", "") for g in element.iter("g"))
                                 .replace("\t", " "))
        pages.append(out)
    return pages


def inverse(t):
    a, b, c, d, e, f = t
    det = a * d - b * c
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * e + ic * f), -(ib * e + id_ * f))


def to_template(transform, point):
    return _apply(inverse(transform), *point)


# Geometry in template millimetres.

def _angle(p):
    return math.atan2(p[0], p[1])


def _polar(r, angle):
    return (r * math.sin(angle), r * math.cos(angle))


def _segment_distance(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length_sq = dx * dx + dy * dy
    s = 0 if length_sq == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length_sq))
    return math.dist(p, (a[0] + s * dx, a[1] + s * dy))


def _arc_distance(p, radius, low, high):
    angle = _angle(p)
    if radius > 0 and low - 1e-12 <= angle <= high + 1e-12:
        return abs(math.hypot(*p) - radius)
    return min(math.dist(p, _polar(radius, low)), math.dist(p, _polar(radius, high)))


class Outline:
    """A closed outline of arcs about the apex and line segments."""

    def __init__(self):
        self.arcs = []   # (radius, low angle, high angle)
        self.lines = []  # (a, b)

    def distance(self, p):
        d = [_arc_distance(p, *arc) for arc in self.arcs]
        d += [_segment_distance(p, a, b) for a, b in self.lines]
        return min(d)

    def samples(self, step_mm=1.0):
        out = []
        for radius, low, high in self.arcs:
            n = max(2, int(radius * (high - low) / step_mm))
            out += [_polar(radius, low + (high - low) * i / n) for i in range(n + 1)]
        for a, b in self.lines:
            n = max(2, int(math.dist(a, b) / step_mm))
            out += [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n)
                    for i in range(n + 1)]
        return out


def sector(inner, outer, half):
    out = Outline()
    out.arcs.append((outer, -half, half))
    if inner > 0:
        out.arcs.append((inner, -half, half))
    for angle in (-half, half):
        out.lines.append((_polar(inner, angle), _polar(outer, angle)))
    return out


def piece(inner, outer, start, end, tab):
    """The piece between two angles with its glue tab beyond the edge at `end`: a strip of
    width `tab` along that edge, bounded by the two circles (closed at the apex's side by the
    line at right angles to the edge when the inner circle is narrower than the tab)."""
    out = Outline()
    u = _polar(1, end)
    n = _polar(1, end + math.pi / 2)
    outer_reach = math.asin(tab / outer) if tab < outer else math.pi / 2
    inner_reach = math.asin(tab / inner) if tab < inner else math.pi / 2
    out.lines.append((_polar(inner, start), _polar(outer, start)))
    out.arcs.append((outer, start, end + outer_reach))
    corner = _polar(outer, end + outer_reach)
    if tab < outer:
        s = math.sqrt(inner * inner - tab * tab) if tab < inner else 0
        far = (s * u[0] + tab * n[0], s * u[1] + tab * n[1])
        out.lines.append((corner, far))
        corner = far
    if tab >= inner:
        out.lines.append((corner, (inner * n[0], inner * n[1])))
    if inner > 0:
        out.arcs.append((inner, start, end + inner_reach))
    return out


def fold(inner, outer, end):
    out = Outline()
    out.lines.append((_polar(inner, end), _polar(outer, end)))
    return out
