#!/usr/bin/env python3
"""Files for cutting machines, lasers and CAD, read back by real readers: the DXF's layer and
line-type tables (ezdxf) and LibreCAD converting it with the guides dashed; --cut-only leaving
the cut lines alone in every format and layout (SVG through librsvg, PDF through MuPDF, DXF
through ezdxf); --mirror mirroring the geometry with the text still readable; cutting mats."""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

import ezdxf

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "printing"))
import layout_pdf  # noqa: E402

EXE = os.environ["CLUBDECO_EXECUTABLE"]
EXAMPLE = str(Path(__file__).resolve().parents[2] / "examples" / "club.json")
SVG_NS = "{http://www.w3.org/2000/svg}"
INKSCAPE_NS = "{http://www.inkscape.org/namespaces/inkscape}"
SMALL = ["--decimal-separator", ".", "--diameter1", "4.385", "--diameter2", "5.97",
         "--distance", "4"]
BODY = ["--decimal-separator", ".", "--diameter1", "5", "--diameter2", "9", "--distance", "20"]
GUIDES = ["--stripes", "4", "--bands", "2", "--notches"]
# A club whose body fits no A4 sheet: it goes over tiles or into pieces.
BIG_CLUB = {"name": "Big", "sections": [
    {"name": "body", "diameter1": 5, "diameter2": 9, "distance": 20, "stripes": 4, "tab": 1},
    {"name": "neck", "diameter1": 3, "diameter2": 4, "distance": 5, "bands": 2}]}
LAYERS = {"CUT": (7, "CONTINUOUS"), "FOLD": (30, "DASHED"), "GUIDE": (3, "DASHED"),
          "MARK": (5, "CONTINUOUS"), "LABEL": (5, "CONTINUOUS")}
ON_LINE_MM = 0.01


def run(*args):
    env = dict(os.environ, LC_ALL="C")
    result = subprocess.run([EXE, *args], capture_output=True, text=True, env=env, timeout=300)
    if result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr}")
    return result


def svg_pages(svg):
    """An SVG as librsvg draws it, read back from the PDF it makes."""
    pdf = svg + ".pdf"
    subprocess.run(["rsvg-convert", "-f", "pdf", "-o", pdf, svg], check=True, timeout=120)
    return layout_pdf.read(pdf)


def sheet_mirror(report):
    """x → x mirrored about the middle of its own sheet, for a club's sheets side by side 10 mm
    apart; `at` (default x) is a point of the drawing that tells the sheet (an arc's centre
    may lie off it)."""
    sheet = report["paper"]["width_mm"]
    step = sheet + 10

    def mirror(x, at=None):
        k = math.floor(((x if at is None else at) + 5) / step)
        return 2 * k * step + sheet - x
    return mirror


def page_widths(report):
    """The width of each page of a layout's report, as the page lies."""
    paper = report["paper"]
    return [paper["height_mm"] if page.get("orientation") == "landscape" else paper["width_mm"]
            for page in report["pages"]]


def mirrored_point(p, mirror):
    return (mirror(p[0]), p[1])


class NearLines:
    """The segments of polylines, bucketed by millimetre cell, for the distance of a point."""

    def __init__(self, polylines):
        self.cells = {}
        for line in polylines:
            for a, b in zip(line, line[1:]):
                for cell in self._cells(a, b):
                    self.cells.setdefault(cell, []).append((a, b))

    @staticmethod
    def _cells(a, b):
        x0, x1 = sorted((a[0], b[0]))
        y0, y1 = sorted((a[1], b[1]))
        return [(i, j) for i in range(math.floor(x0) - 1, math.floor(x1) + 2)
                for j in range(math.floor(y0) - 1, math.floor(y1) + 2)]

    def distance(self, p):
        near = self.cells.get((math.floor(p[0]), math.floor(p[1])), [])
        return min((layout_pdf._segment_distance(p, a, b) for a, b in near), default=math.inf)


def cut_lines(page):
    return [s for stroke in page.strokes if stroke.is_black() for s in stroke.subpaths]


class CutterFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.big_club = os.path.join(cls.tmp.name, "big.json")
        with open(cls.big_club, "w", encoding="utf-8") as handle:
            json.dump(BIG_CLUB, handle)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def export(self, name, fmt, args, *extra):
        path = os.path.join(self.tmp.name, name.replace(" ", "-") + "".join(extra) + "." + fmt)
        args = [a if a != "BIG" else self.big_club for a in args]
        result = run("export", "--format", fmt, "--output", path, *args, *extra)
        return path, result

    # --- DXF layers -------------------------------------------------------------------------

    def test_dxf_defines_every_layer_and_line_type_and_uses_no_other(self):
        for name, args in [
                ("section with guides", SMALL + GUIDES),
                ("club", ["--club", EXAMPLE]),
                ("big club in pieces", ["--club", "BIG", "--layout", "pieces"]),
                ("big club in tiles", ["--club", "BIG", "--layout", "tiles"])]:
            with self.subTest(name):
                path, _ = self.export(name, "dxf", args)
                doc = ezdxf.readfile(path)
                self.assertEqual(doc.header["$INSUNITS"], 4)
                for layer, (colour, linetype) in LAYERS.items():
                    self.assertIn(layer, doc.layers)
                    self.assertEqual(doc.layers.get(layer).dxf.color, colour, layer)
                    self.assertEqual(doc.layers.get(layer).dxf.linetype, linetype, layer)
                self.assertIn("DASHED", doc.linetypes)
                self.assertIn("CONTINUOUS", doc.linetypes)
                used = {}
                for entity in doc.modelspace():
                    self.assertIn(entity.dxf.layer, LAYERS, entity.dxftype())
                    used.setdefault(entity.dxf.layer, set()).add(entity.dxftype())
                    # Entities take their layer's colour and line type.
                    self.assertFalse(entity.dxf.hasattr("color") and entity.dxf.color != 256)
                    self.assertFalse(entity.dxf.hasattr("linetype")
                                     and entity.dxf.linetype.upper() != "BYLAYER")
                    if entity.dxftype() == "ARC":
                        # A whole circle is a CIRCLE, never an ARC round to its start.
                        sweep = (entity.dxf.end_angle - entity.dxf.start_angle) % 360
                        self.assertGreater(sweep, 1e-9)
                self.assertLessEqual(used["CUT"], {"LINE", "ARC", "CIRCLE"})
                self.assertIn("GUIDE", used)
                if "tiles" in name:
                    # Registration marks: circled crosses.
                    self.assertIn("CIRCLE", used["MARK"])

    def test_librecad_converts_the_dxf_with_guides_dashed(self):
        librecad = shutil.which("librecad")
        if not librecad:
            self.skipTest("LibreCAD is not installed (package librecad)")
        path, _ = self.export("librecad", "dxf", SMALL + GUIDES)
        pdf = os.path.join(self.tmp.name, "librecad.pdf")
        runtime = tempfile.mkdtemp(dir=self.tmp.name)
        os.chmod(runtime, 0o700)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime,
                   HOME=runtime)
        subprocess.run([librecad, "dxf2pdf", "-o", pdf, path], env=env, capture_output=True,
                       check=True, timeout=120)
        pages = layout_pdf.read(pdf)
        self.assertEqual(len(pages), 1)
        strokes = pages[0].strokes
        guides = [s for s in strokes if s.colour and s.colour[1] > max(s.colour[0], s.colour[2])]
        cuts = [s for s in strokes if s.is_black()]
        self.assertEqual(len(guides) + len(cuts), len(strokes), [s.colour for s in strokes])

        # LibreCAD prints at 1:1 and draws a dashed line as its dashes: the guides' ink is a
        # part of their length, the cut lines' all of it.
        def drawn(group):
            return sum(math.dist(a, b) for s in group for line in s.subpaths
                       for a, b in zip(line, line[1:]))

        def length(layer):
            total = 0
            for e in ezdxf.readfile(path).modelspace().query(f'*[layer=="{layer}"]'):
                if e.dxftype() == "LINE":
                    total += math.dist(e.dxf.start, e.dxf.end)
                else:
                    sweep = (e.dxf.end_angle - e.dxf.start_angle) % 360
                    total += e.dxf.radius * math.radians(sweep)
            return total
        self.assertFalse(any(s.dashed for s in cuts))
        # Against the cut lines' ink, whatever LibreCAD's print scale.
        ink = (drawn(guides) / length("GUIDE")) / (drawn(cuts) / length("CUT"))
        self.assertTrue(any(s.dashed for s in guides) or 0.2 < ink < 0.9, ink)

    # --- SVG layers -------------------------------------------------------------------------

    def test_svg_layers_for_inkscape_with_the_cut_on_top(self):
        path, _ = self.export("svg layers", "svg", ["--club", "BIG", "--layout", "tiles"])
        root = ET.parse(path).getroot()
        groups = list(root)
        self.assertTrue(all(g.tag == SVG_NS + "g" for g in groups))
        self.assertEqual([g.get(INKSCAPE_NS + "groupmode") for g in groups],
                         ["layer"] * len(groups))
        self.assertEqual([g.get(INKSCAPE_NS + "label") for g in groups],
                         ["MARK", "GUIDE", "FOLD", "LABEL", "CUT"])
        self.assertEqual([g.get("id") for g in groups], ["mark", "guide", "fold", "label", "cut"])
        for g in groups:
            self.assertTrue(len(g) > 0)

    # --- --cut-only ---------------------------------------------------------------------------

    CUT_ONLY_CASES = [
        ("section svg", "svg", SMALL + GUIDES),
        ("section dxf", "dxf", SMALL + GUIDES),
        ("cylinder dxf", "dxf", ["--cylinder-ok", "--diameter1", "2.6", "--diameter2", "2.6",
                                 "--distance", "14", "--stripes", "4"]),
        ("page pdf", "pdf", SMALL + GUIDES),
        ("tiles pdf", "pdf", BODY + GUIDES + ["--layout", "tiles"]),
        ("pieces pdf", "pdf", BODY + GUIDES + ["--layout", "pieces"]),
        ("club svg", "svg", ["--club", EXAMPLE]),
        ("club dxf", "dxf", ["--club", EXAMPLE]),
        ("club pdf", "pdf", ["--club", EXAMPLE]),
        ("club tiles svg", "svg", ["--club", "BIG", "--layout", "tiles"]),
        ("club pieces dxf", "dxf", ["--club", "BIG", "--layout", "pieces"]),
        ("club tiles pdf", "pdf", ["--club", "BIG", "--layout", "tiles"]),
    ]

    def test_cut_only_leaves_the_cut_lines_alone_and_all_of_them(self):
        for name, fmt, args in self.CUT_ONLY_CASES:
            with self.subTest(name):
                full, _ = self.export(name, fmt, args)
                cut, _ = self.export(name, fmt, args, "--cut-only")
                if fmt == "dxf":
                    self.check_dxf_cut_only(full, cut)
                else:
                    if fmt == "svg":
                        self.check_svg_structure(cut)
                    read = svg_pages if fmt == "svg" else layout_pdf.read
                    self.check_pages_cut_only(read(full), read(cut))

    def check_svg_structure(self, path):
        root = ET.parse(path).getroot()
        self.assertEqual([g.get("id") for g in root], ["cut"])
        for element in root.iter():
            self.assertNotEqual(element.tag, SVG_NS + "text")
            if element.tag == SVG_NS + "path":
                self.assertEqual(element.get("stroke"), "#000000")
                self.assertEqual(element.get("fill"), "none")
                self.assertIsNone(element.get("stroke-dasharray"))

    def check_pages_cut_only(self, full, cut):
        self.assertEqual(len(cut), len(full))
        removed = 0
        for whole, alone in zip(full, cut):
            self.assertEqual((alone.width_mm, alone.height_mm), (whole.width_mm, whole.height_mm))
            self.assertEqual(alone.texts, [])
            self.assertEqual(alone.fill_colours, [])
            for stroke in alone.strokes:
                self.assertTrue(stroke.is_black(), stroke.colour)
                self.assertFalse(stroke.dashed)
            # Every cut line of the full page, exactly where it was.
            self.assertEqual(cut_lines(alone), cut_lines(whole))
            removed += len(whole.texts) + len(whole.fill_colours) + sum(
                1 for s in whole.strokes if not s.is_black())
        self.assertGreater(removed, 0, "the case has nothing but cut lines to begin with")

    def check_dxf_cut_only(self, full, cut):
        def entities(path):
            return [(e.dxftype(), e.dxf.layer, tuple(sorted(
                (k, round(v, 9) if isinstance(v, float) else tuple(v) if hasattr(v, "x") else v)
                for k, v in e.dxf.all_existing_dxf_attribs().items()
                if k not in ("handle", "owner"))))
                for e in ezdxf.readfile(path).modelspace()]
        whole, alone = entities(full), entities(cut)
        self.assertTrue(alone)
        self.assertEqual({layer for _, layer, _ in alone}, {"CUT"})
        self.assertEqual(alone, [e for e in whole if e[1] == "CUT"])
        self.assertGreater(len(whole), len(alone), "the case has nothing but cut lines")

    # --- --mirror -----------------------------------------------------------------------------

    def test_mirror_mirrors_the_geometry_of_every_page(self):
        # A single section's file, framed to its symmetric drawing, mirrors onto itself: the
        # cases have pages that do not.
        for name, fmt, args in [
                ("tiles pdf", "pdf", BODY + GUIDES + ["--layout", "tiles"]),
                ("pieces pdf", "pdf", BODY + ["--layout", "pieces"]),
                ("page pdf", "pdf", SMALL + ["--paper", "letter"]),
                ("club pdf", "pdf", ["--club", EXAMPLE]),
                ("club svg", "svg", ["--club", EXAMPLE])]:
            with self.subTest(name):
                full, _ = self.export(name, fmt, args)
                mirrored, result = self.export(name, fmt, args, "--mirror", "--json")
                report = json.loads(result.stdout)
                read = svg_pages if fmt == "svg" else layout_pdf.read
                before, after = read(full), read(mirrored)
                self.assertEqual(len(after), len(before))
                # The papers' exact widths: a PDF's page box is whole points.
                widths = [None] if fmt == "svg" else page_widths(report)
                for page_before, page_after, width in zip(before, after, widths * len(before)):
                    mirror = lambda x, w=width: w - x  # noqa: E731
                    if fmt == "svg":
                        mirror = sheet_mirror(report)
                    self.assertEqual(page_after.width_mm, page_before.width_mm)
                    self.check_mirrored(cut_lines(page_before), cut_lines(page_after), mirror)
                    # Guides, marks and rulers too.
                    others = lambda page: [s for stroke in page.strokes  # noqa: E731
                                           if not stroke.is_black() for s in stroke.subpaths]
                    self.check_mirrored(others(page_before), others(page_after), mirror)
                    self.assertEqual(sorted(page_after.texts), sorted(page_before.texts))

    def check_mirrored(self, before, after, mirror):
        self.assertEqual(len(after), len(before))
        if not before:
            return
        near_before = NearLines(before)
        near_after = NearLines([[mirrored_point(p, mirror) for p in line] for line in after])
        worst = max(max(near_before.distance(mirrored_point(p, mirror))
                        for line in after for p in line),
                    max(near_after.distance(p) for line in before for p in line))
        self.assertLess(worst, ON_LINE_MM)
        moved = max(abs(mirror(p[0]) - p[0]) for line in before for p in line)
        self.assertGreater(moved, 1, "a drawing symmetric about the middle proves nothing")

    def test_mirrored_dxf_entities_and_json_transforms(self):
        full, _ = self.export("mirror dxf", "dxf", ["--club", EXAMPLE])
        mirrored, result = self.export("mirror dxf", "dxf", ["--club", EXAMPLE], "--json",
                                       "--mirror")
        mirror = sheet_mirror(json.loads(result.stdout))

        def key(e, mirror=None):
            m = mirror or (lambda x, at=None: x)
            if e.dxftype() == "LINE":
                ends = sorted((round(m(p[0]), 4), round(p[1], 4)) for p in (e.dxf.start, e.dxf.end))
                return (e.dxf.layer, "LINE", tuple(ends))
            # A point on the circle tells the sheet: the centre may lie off it.
            on = e.dxf.center[0] + e.dxf.radius * math.cos(math.radians(
                e.dxf.start_angle if e.dxftype() == "ARC" else 0))
            centre = (round(m(e.dxf.center[0], on), 4), round(e.dxf.center[1], 4))
            if e.dxftype() == "CIRCLE":
                return (e.dxf.layer, "CIRCLE", centre, round(e.dxf.radius, 4))
            start, end = e.dxf.start_angle, e.dxf.end_angle
            if mirror:
                start, end = 180 - end, 180 - start
            return (e.dxf.layer, "ARC", centre, round(e.dxf.radius, 4),
                    round(start % 360, 4) % 360, round(end % 360, 4) % 360)

        # The page's y is mirrored into CAD's, so x is as on the page: the sheets lie from 0.
        before = ezdxf.readfile(full).modelspace()
        after = ezdxf.readfile(mirrored).modelspace()
        expected = sorted(key(e, mirror) for e in before if e.dxftype() != "TEXT")
        self.assertEqual(sorted(key(e) for e in after if e.dxftype() != "TEXT"), expected)
        self.assertNotEqual(sorted(key(e) for e in before if e.dxftype() != "TEXT"), expected)
        self.assertEqual(sorted(e.dxf.text for e in after if e.dxftype() == "TEXT"),
                         sorted(e.dxf.text for e in before if e.dxftype() == "TEXT"))

        # The report's transforms are the mirrored pages' own.
        for args in (BODY + ["--layout", "tiles"], ["--club", EXAMPLE]):
            with self.subTest(args[0]):
                _, plain = self.export("json", "pdf", args, "--json")
                _, flipped = self.export("json", "pdf", args, "--json", "--mirror")
                a, b = json.loads(plain.stdout), json.loads(flipped.stdout)
                width = a["paper"]["width_mm"]
                for page_a, page_b in zip(a["pages"], b["pages"]):
                    if "orientation" in page_a and page_a["orientation"] == "landscape":
                        width = a["paper"]["height_mm"]
                    for ta, tb in self.transforms(page_a, page_b):
                        self.assertEqual(tb[1::2], ta[1::2])  # b, d, f: y unchanged
                        self.assertAlmostEqual(tb[0], -ta[0], places=9)
                        self.assertAlmostEqual(tb[2], -ta[2], places=9)
                        self.assertAlmostEqual(tb[4], width - ta[4], places=9)

    @staticmethod
    def transforms(page_a, page_b):
        if "templates" in page_a:
            return [(x["transform"], y["transform"])
                    for x, y in zip(page_a["templates"], page_b["templates"])]
        return [(page_a["transform"], page_b["transform"])]

    def test_mirrored_text_reads_left_to_right(self):
        full, _ = self.export("mirror text", "pdf", BODY + ["--layout", "tiles"])
        mirrored, _ = self.export("mirror text", "pdf", BODY + ["--layout", "tiles"], "--mirror")

        def text_matrices(path):
            xml = subprocess.run(["mutool", "trace", path], capture_output=True, text=True,
                                 check=True, timeout=120).stdout
            out = []
            for span in ET.fromstring(xml).iter("span"):
                a, b, c, d = (float(v) for v in span.get("trm").split())
                out.append(a * d - b * c)
            return out

        before, after = text_matrices(full), text_matrices(mirrored)
        self.assertTrue(before)
        self.assertEqual(len(after), len(before))
        # Glyphs are drawn as they were, not as in a mirror: no matrix turns orientation.
        self.assertEqual([det > 0 for det in after], [det > 0 for det in before])

    # --- cutting mats -------------------------------------------------------------------------

    # --- Closing tabs -----------------------------------------------------------------------

    def test_tab_closes_tiles_and_club_templates(self):
        # Tiles of one section: the tab's dashed fold line (orange) on the pages, the cut line
        # round the tab as well; without --tab, no fold line.
        fold = (0xD5 / 255, 0x5E / 255, 0)

        def folds(path):
            return sum(1 for page in layout_pdf.read(path) for stroke in page.strokes
                       if all(abs(a - b) < 0.01 for a, b in zip(stroke.colour, fold)))
        plain, _ = self.export("tiles", "pdf", BODY + ["--layout", "tiles"])
        tabbed, _ = self.export("tiles tab", "pdf", BODY + ["--layout", "tiles", "--tab", "12"])
        self.assertEqual(folds(plain), 0)
        self.assertGreater(folds(tabbed), 0)
        # A club: every template without a tab of its own gets one (the example's three
        # handles have theirs); its fold line on the FOLD layer.
        for extra, count in (([], 3), (["--tab", "8"], 12)):
            with self.subTest(extra=extra):
                path, _ = self.export("club tab", "dxf", ["--club", EXAMPLE], *extra)
                entities = ezdxf.readfile(path).modelspace().query('*[layer=="FOLD"]')
                self.assertEqual(len(entities), count)
        # A tab too wide for a section is refused, not dropped.
        result = subprocess.run([EXE, "export", "--club", EXAMPLE, "--tab", "900", "--output",
                                 os.path.join(self.tmp.name, "wide.svg")],
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 1, result.stderr)

    # --- Print then cut ----------------------------------------------------------------------

    def test_print_and_cut_marks_and_cut_files(self):
        # Every page of the PDF carries Silhouette's type 1 marks: black 0.5 mm corner marks of
        # 20 mm arms 10 mm in from the top-right and bottom-left corners (and the filled square
        # at the top left); beside it, each page's cut lines as SVG in the page's frame, on the
        # PDF's cut lines within 0.05 mm, and no cut line near the marks.
        cases = [("tiles", BODY + ["--layout", "tiles"]), ("one page", SMALL),
                 ("club pieces", ["--club", "BIG", "--layout", "pieces"])]
        for name, args in cases:
            with self.subTest(name):
                path, _ = self.export("pac " + name, "pdf", args, "--print-and-cut", "silhouette")
                pages = layout_pdf.read(path)
                stem = path[:-len(".pdf")]
                svgs = ([stem + "-cut.svg"] if len(pages) == 1 else
                        [f"{stem}-cut-{k}.svg" for k in range(1, len(pages) + 1)])
                for page, svg in zip(pages, svgs):
                    w, h = page.width_mm, page.height_mm
                    marks = [s for s in page.strokes if s.is_black() and s.width_mm > 0.4]
                    corners = sorted(tuple(round(c, 1) for c in p)
                                     for stroke in marks for p in stroke.points())
                    for corner in ((w - 30, 10), (w - 10, 10), (w - 10, 30),
                                   (10, h - 30), (10, h - 10), (30, h - 10)):
                        self.assertTrue(any(abs(c[0] - corner[0]) < 0.4
                                            and abs(c[1] - corner[1]) < 0.4 for c in corners),
                                        (name, corner, corners))
                    self.assertIn((0.0, 0.0, 0.0), page.fill_colours)  # the square
                    cut = [s for s in page.strokes if s.is_black() and s.width_mm <= 0.4]
                    self.assertTrue(cut, name)
                    drawn = svg_pages(svg)
                    self.assertEqual(len(drawn), 1)
                    self.assertAlmostEqual(drawn[0].width_mm, w, delta=0.4)
                    near = NearLines([sub for st in drawn[0].strokes for sub in st.subpaths])
                    for stroke in cut:
                        for p in stroke.points():
                            self.assertLess(near.distance(p), 0.05, (name, p))
                            # Clear of the marks' corners.
                            self.assertFalse(p[0] > w - 32 and p[1] < 32, (name, p))
                            self.assertFalse(p[0] < 32 and p[1] > h - 32, (name, p))
        # Only a PDF, written to a file, for the one cutter named.
        for args in (["--output", os.path.join(self.tmp.name, "x.svg")],
                     ["--format", "pdf", "--output", "-"],
                     ["--format", "pdf", "--output", os.path.join(self.tmp.name, "y.pdf"),
                      "--print-and-cut", "cricut"]):
            result = subprocess.run([EXE, "export", "--print-and-cut", "silhouette", *args],
                                    capture_output=True, text=True, timeout=120)
            self.assertEqual(result.returncode, 2, (args, result.stderr))
        # A one-page template over the marks is refused, nothing written.
        wide = os.path.join(self.tmp.name, "wide.pdf")
        result = subprocess.run([EXE, "export", "--decimal-separator", ".", "--diameter1",
                                 "3.33", "--diameter2", "6.67", "--distance", "5", "--shift",
                                 "-2", "--print-and-cut", "silhouette", "--output", wide],
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("registration marks", result.stderr)
        self.assertFalse(os.path.exists(wide))

    def test_cutting_mats_keep_their_margin(self):
        for paper, size in (("mat12x12", (305, 305)), ("mat12x24", (305, 610))):
            with self.subTest(paper):
                for args in (BODY + ["--layout", "pieces"], ["--club", EXAMPLE]):
                    path, result = self.export(paper, "pdf", args, "--paper", paper, "--margin",
                                               "3", "--json")
                    report = json.loads(result.stdout)
                    self.assertEqual(report["paper"]["name"], paper)
                    self.assertEqual((report["paper"]["width_mm"], report["paper"]["height_mm"]),
                                     size)
                    for page in layout_pdf.read(path):
                        # A PDF's page box is whole points.
                        for got, wanted in zip(sorted((page.width_mm, page.height_mm)), size):
                            self.assertAlmostEqual(got, wanted, delta=0.36)
                        for stroke in page.strokes:
                            for x, y in stroke.points():
                                self.assertTrue(10 - 0.01 <= x <= page.width_mm - 10 + 0.01
                                                and 10 - 0.01 <= y <= page.height_mm - 10 + 0.01,
                                                (paper, x, y))
        # The design's page on a mat: the apex 105 mm from the edge of what the cutter reaches.
        path, _ = self.export("mat page", "pdf", SMALL + ["--shift", "2"], "--paper", "mat12x12")
        page = layout_pdf.read(path)[0]
        xs = [x for s in page.strokes for x, _ in s.points()]
        self.assertAlmostEqual(sum(xs) / len(xs), 115, delta=1)  # the apex 105 mm in from 10 mm


if __name__ == "__main__":
    unittest.main(verbosity=2)
