"""Measures the strokes on a PDF page with poppler: pdftocairo -svg gives exact coordinates.

All lengths are millimetres from the page's top-left corner, y downward.
"""
import math
import re
import subprocess
import tempfile
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field
from pathlib import Path

PT_TO_MM = 25.4 / 72
SVG = "{http://www.w3.org/2000/svg}"


@dataclass
class Page:
    width_mm: float
    height_mm: float
    strokes: list = field(default_factory=list)  # polylines, each a list of (x, y) in mm
    colours: set = field(default_factory=set)
    others: list = field(default_factory=list)  # anything drawn that is not a plain stroke

    def points(self):
        return [p for stroke in self.strokes for p in stroke]

    def bounds(self):
        xs = [x for x, _ in self.points()]
        ys = [y for _, y in self.points()]
        return min(xs), max(xs), min(ys), max(ys)

    def length(self):
        return sum(math.dist(a, b) for s in self.strokes for a, b in zip(s, s[1:]))


def _matrix(text):
    if not text:
        return (1, 0, 0, 1, 0, 0)
    m = re.fullmatch(r"\s*matrix\(([^)]*)\)\s*", text)
    if not m:
        raise ValueError(f"unexpected transform {text!r}")
    return tuple(float(v) for v in re.split(r"[ ,]+", m.group(1).strip()))


def _compose(outer, inner):
    a, b, c, d, e, f = outer
    A, B, C, D, E, F = inner
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
            a * E + c * F + e, b * E + d * F + f)


def _apply(m, x, y):
    a, b, c, d, e, f = m
    return (a * x + c * y + e, b * x + d * y + f)


def _polylines(d, m, samples=64):
    """The path's subpaths as polylines in points; cubic curves sampled finely."""
    tokens = re.findall(r"[MLCZmlcz]|-?[\d.]+(?:e-?\d+)?", d)
    lines, current, start, i, cmd = [], [], None, 0, None
    num = lambda k: float(tokens[i + k])
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
            if cmd in "Zz":
                if current and start:
                    current.append(start)
                continue
        if cmd == "M":
            if len(current) > 1:
                lines.append(current)
            start = _apply(m, num(0), num(1))
            current = [start]
            i += 2
        elif cmd == "L":
            current.append(_apply(m, num(0), num(1)))
            i += 2
        elif cmd == "C":
            p0 = current[-1]
            p1, p2, p3 = (_apply(m, num(k), num(k + 1)) for k in (0, 2, 4))
            for s in range(1, samples + 1):
                t = s / samples
                u = 1 - t
                current.append(tuple(u**3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t**3 * e
                                     for a, b, c, e in zip(p0, p1, p2, p3)))
            i += 6
        else:
            raise ValueError(f"unexpected path command {cmd!r} in {d[:80]!r}")
    if len(current) > 1:
        lines.append(current)
    return lines


def measure(pdf):
    """The page of a one-page PDF: its size and every stroke on it."""
    with tempfile.TemporaryDirectory() as tmp:
        svg = Path(tmp) / "page.svg"
        subprocess.run(["pdftocairo", "-svg", str(pdf), str(svg)], check=True)
        root = ET.parse(svg).getroot()
    width = float(re.match(r"[\d.]+", root.get("width")).group()) * PT_TO_MM
    height = float(re.match(r"[\d.]+", root.get("height")).group()) * PT_TO_MM
    page = Page(width, height)

    def walk(node, m):
        tag = node.tag.replace(SVG, "")
        if tag in ("defs", "clipPath", "mask", "symbol"):
            return  # definitions draw nothing by themselves
        m = _compose(m, _matrix(node.get("transform")))
        if tag == "path":
            style = dict(kv.split(":", 1) for kv in (node.get("style") or "").split(";") if kv)
            fill = style.get("fill", node.get("fill", "black"))
            stroke = style.get("stroke", node.get("stroke", "none"))
            if fill != "none" or stroke == "none":
                page.others.append(f"path fill={fill} stroke={stroke}")
                return
            page.colours.add(stroke)
            page.strokes += [[(x * PT_TO_MM, y * PT_TO_MM) for x, y in line]
                             for line in _polylines(node.get("d"), m)]
        elif tag in ("svg", "g"):
            for child in node:
                walk(child, m)
        else:
            page.others.append(tag)

    walk(root, (1, 0, 0, 1, 0, 0))
    return page


def page_count(pdf):
    info = subprocess.run(["pdfinfo", str(pdf)], check=True, capture_output=True, text=True)
    return int(re.search(r"^Pages:\s+(\d+)", info.stdout, re.M).group(1))
