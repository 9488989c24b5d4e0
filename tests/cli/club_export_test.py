#!/usr/bin/env python3
"""`clubdeco export --club`: the packed templates read back by real readers (ezdxf, librsvg),
every template once, at true size, none closer than 5 mm to another; and one section's guides."""

import json
import math
import os
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

import ezdxf

EXE = os.environ["CLUBDECO_EXECUTABLE"]
EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples",
                       "club.json")
GAP_MM = 5


def run(*args):
    env = dict(os.environ, LC_ALL="C")
    return subprocess.run([EXE, *args], capture_output=True, text=True, env=env, timeout=300)


def club_sections():
    """Each section's template in its own mm: ("sector", inner, outer, alpha) or
    ("rectangle", width with tab, height)."""
    out = json.loads(run("compute", "--club", EXAMPLE, "--json").stdout)
    with open(EXAMPLE, encoding="utf-8") as handle:
        tabs = {s["name"]: s.get("tab", 0) * 10 for s in json.load(handle)["sections"]}
    shapes = {}
    for s in out["sections"]:
        f = s["fields"]
        if s["shape"] == "rectangle":
            shapes[s["name"]] = ("rectangle", s["arcs_cm"][0] * 10 + tabs[s["name"]],
                                 f["Dist"] * 10)
        else:
            radii = sorted([abs(f["UpDist"]) * 10, abs(f["BigR"]) * 10])
            shapes[s["name"]] = ("sector", radii[0], radii[1], abs(f["Alpha"]))
    return shapes


def to_template(point, t):
    """A page point in the template's own mm (the transform is a rotation and a shift)."""
    a, b, c, d, e, f = t
    x, y = point[0] - e, point[1] - f
    return (a * x + b * y, c * x + d * y)


def to_page(point, t):
    a, b, c, d, e, f = t
    return (a * point[0] + c * point[1] + e, b * point[0] + d * point[1] + f)


def boundary_samples(shape, step=1.0):
    """Points along the template's cut line, in its own mm."""
    points = []
    if shape[0] == "rectangle":
        _, w, h = shape
        corners = [(0, 0), (w, 0), (w, h), (0, h), (0, 0)]
        for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
            points += [(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n) for i in range(n)]
        return points
    _, r0, r1, alpha = shape
    for r in (r0, r1):
        n = max(2, int(2 * alpha * r / step))
        points += [(r * math.sin(-alpha + 2 * alpha * i / n), r * math.cos(-alpha + 2 * alpha * i / n))
                   for i in range(n + 1)]
    for side in (-alpha, alpha):
        n = max(1, int((r1 - r0) / step))
        points += [((r0 + (r1 - r0) * i / n) * math.sin(side),
                    (r0 + (r1 - r0) * i / n) * math.cos(side)) for i in range(n + 1)]
    return points


def distance_to_shape(p, shape):
    """Distance from a point (template mm) to the template's region: 0 inside."""
    x, y = p
    if shape[0] == "rectangle":
        _, w, h = shape
        dx = max(0.0, -x, x - w)
        dy = max(0.0, -y, y - h)
        return math.hypot(dx, dy)
    _, r0, r1, alpha = shape
    r, angle = math.hypot(x, y), math.atan2(x, y)
    if abs(angle) <= alpha:
        return max(0.0, r0 - r, r - r1)

    def to_edge(side):
        ux, uy = math.sin(side), math.cos(side)
        s = min(max(x * ux + y * uy, r0), r1)
        return math.hypot(x - s * ux, y - s * uy)
    return min(to_edge(-alpha), to_edge(alpha))


class ClubExport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.shapes = club_sections()
        cls.svg = os.path.join(cls.tmp.name, "club.svg")
        cls.dxf = os.path.join(cls.tmp.name, "club.dxf")
        result = run("export", "--club", EXAMPLE, "--output", cls.svg, "--json")
        assert result.returncode == 0, result.stdout + result.stderr
        cls.layout = json.loads(result.stdout)
        result = run("export", "--club", EXAMPLE, "--output", cls.dxf)
        assert result.returncode == 0, result.stderr

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_template_once(self):
        seen = sorted((t["section"], t["copy"]) for p in self.layout["pages"] for t in p["templates"])
        self.assertEqual(seen, sorted((s, k) for s in self.shapes for k in (1, 2, 3)))
        self.assertEqual(self.layout["paper"], {"name": "a4", "width_mm": 210.0, "height_mm": 297.0})
        # An upper body fills a page; the example takes seven A4 pages, not twelve.
        self.assertLessEqual(len(self.layout["pages"]), 7)

    def test_true_size_inside_the_page_and_apart(self):
        for page in self.layout["pages"]:
            placed = []
            for t in page["templates"]:
                a, b, c, d, _, _ = t["transform"]
                self.assertAlmostEqual(a * d - b * c, 1.0, places=9)  # no scaling, no mirror
                shape = self.shapes[t["section"]]
                points = [to_page(p, t["transform"]) for p in boundary_samples(shape)]
                for x, y in points:
                    self.assertTrue(10 - 1e-6 <= x <= 200 + 1e-6 and 10 - 1e-6 <= y <= 287 + 1e-6)
                placed.append((shape, t["transform"], points))
            for i, (shape_a, t_a, points_a) in enumerate(placed):
                for shape_b, t_b, _ in placed[i + 1:]:
                    # Sampled every mm: the true gap is at most half a millimetre less.
                    least = min(distance_to_shape(to_template(p, t_b), shape_b) for p in points_a)
                    self.assertGreaterEqual(least, GAP_MM - 0.5)
                    self.assertGreater(distance_to_shape(to_template(placed[i][2][0], t_b), shape_b), 0)

    def test_dxf_cut_arcs_at_true_size_and_guides_on_their_layer(self):
        doc = ezdxf.readfile(self.dxf)
        radii = sorted(round(e.dxf.radius, 3) for e in doc.modelspace()
                       if e.dxftype() == "ARC" and e.dxf.layer == "CUT")
        expected = sorted(round(r, 3) for shape in self.shapes.values() if shape[0] == "sector"
                          for r in shape[1:3] for _ in range(3))
        self.assertEqual(radii, expected)
        layers = {e.dxf.layer for e in doc.modelspace()}
        self.assertTrue({"CUT", "GUIDE", "FOLD", "LABEL"} <= layers, layers)
        texts = [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"]
        self.assertIn("copy 3 of 3", texts)
        self.assertIn("C 20.1 / C 27.0 / 9 cm", texts)

    def test_svg_read_by_librsvg_with_a_group_of_guides(self):
        with open(self.svg, encoding="utf-8") as handle:
            text = handle.read()
        self.assertIn('<g id="guide"', text)
        pages = len(self.layout["pages"])
        width = float(re.search(r'width="([0-9.]+)mm"', text).group(1))
        self.assertAlmostEqual(width, pages * 220 - 10, places=6)
        png = os.path.join(self.tmp.name, "club.png")
        subprocess.run(["rsvg-convert", "-o", png, self.svg], check=True)
        self.assertGreater(os.path.getsize(png), 0)

    def test_roll_is_one_drawing_as_long_as_used(self):
        svg = os.path.join(self.tmp.name, "roll.svg")
        result = run("export", "--club", EXAMPLE, "--output", svg, "--sheet-width", "600",
                     "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        out = json.loads(result.stdout)
        self.assertEqual(len(out["pages"]), 1)
        self.assertEqual(out["paper"]["width_mm"], 600)
        with open(svg, encoding="utf-8") as handle:
            height = float(re.search(r'height="([0-9.]+)mm"', handle.read()).group(1))
        self.assertAlmostEqual(height, out["roll_length_mm"], places=5)
        # Less than the templates end to end.
        self.assertLess(out["roll_length_mm"], 12 * 100)

    def test_a3_takes_fewer_sheets(self):
        svg = os.path.join(self.tmp.name, "a3.svg")
        result = run("export", "--club", EXAMPLE, "--output", svg, "--paper", "a3", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        out = json.loads(result.stdout)
        self.assertEqual(out["paper"]["name"], "a3")
        # Three clubs' worth of templates: more than two sheets' area; the handles' glue tabs
        # keep them from the place beside an upper body they would fit without.
        self.assertLessEqual(len(out["pages"]), 4)
        self.assertLess(len(out["pages"]), len(self.layout["pages"]))

    def test_misuse_and_failures(self):
        out = os.path.join(self.tmp.name, "x.svg")
        self.assertEqual(run("export", "--club", EXAMPLE, "--output", out, "--paper", "a4",
                             "--sheet-width", "600").returncode, 2)
        self.assertEqual(run("export", "--club", EXAMPLE, "--output", out, "--sheet-width",
                             "wide").returncode, 2)
        result = run("export", "--club", "/nonexistent.json", "--output", out)
        self.assertEqual(result.returncode, 1)
        self.assertFalse(os.path.exists(out))
        # A roll too narrow for the largest template says so and writes nothing.
        result = run("export", "--club", EXAMPLE, "--output", out, "--sheet-width", "100")
        self.assertEqual(result.returncode, 1)
        self.assertIn("does not fit", result.stderr)
        self.assertFalse(os.path.exists(out))


class SectionGuides(unittest.TestCase):
    def test_stripes_bands_and_notches_on_the_guide_layer(self):
        with tempfile.TemporaryDirectory() as tmp:
            dxf = os.path.join(tmp, "s.dxf")
            result = run("export", "--decimal-separator", ".", "--diameter1", "4",
                         "--diameter2", "8.6", "--distance", "17", "--stripes", "4", "--bands",
                         "2", "--notches", "--output", dxf)
            self.assertEqual(result.returncode, 0, result.stderr)
            doc = ezdxf.readfile(dxf)
            guides = [e.dxftype() for e in doc.modelspace() if e.dxf.layer == "GUIDE"]
            self.assertEqual(guides.count("LINE"), 3 + 6)
            self.assertEqual(guides.count("ARC"), 1)
            band = next(e for e in doc.modelspace() if e.dxf.layer == "GUIDE" and e.dxftype() == "ARC")
            cut = sorted(e.dxf.radius for e in doc.modelspace()
                         if e.dxf.layer == "CUT" and e.dxftype() == "ARC")
            self.assertAlmostEqual(band.dxf.radius, (cut[0] + cut[1]) / 2, places=6)

    def test_cylinder_exports_a_rectangle(self):
        with tempfile.TemporaryDirectory() as tmp:
            dxf = os.path.join(tmp, "c.dxf")
            result = run("export", "--decimal-separator", ".", "--diameter1", "2.6",
                         "--diameter2", "2.6", "--distance", "14", "--cylinder-ok", "--stripes",
                         "4", "--output", dxf)
            self.assertEqual(result.returncode, 0, result.stderr)
            doc = ezdxf.readfile(dxf)
            lengths = sorted(round(e.dxf.start.distance(e.dxf.end), 6)
                             for e in doc.modelspace() if e.dxf.layer == "CUT")
            self.assertEqual(lengths, sorted([140.0, 140.0, round(26 * math.pi, 6),
                                              round(26 * math.pi, 6)]))
            plain = run("export", "--decimal-separator", ".", "--diameter1", "2.6",
                        "--diameter2", "2.6", "--distance", "14", "--output", dxf)
            self.assertEqual(plain.returncode, 1)
            self.assertIn("Floating point division by zero", plain.stderr)


# A club whose body (5 → 9.5 cm over 22 cm) fits no A4 sheet in any rotation.
BODY_CLUB = {
    "name": "Body club",
    "sections": [
        {"name": "handle", "diameter1": 2.6, "diameter2": 2.6, "distance": 14, "tab": 1},
        {"name": "neck", "diameter1": 2.6, "diameter2": 4.0, "distance": 8},
        {"name": "body", "diameter1": 5, "diameter2": 9.5, "distance": 22, "stripes": 6},
    ],
}


class OversizeClubExport(unittest.TestCase):
    """The body over tile pages or in pieces, read back by ezdxf and librsvg."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.club = os.path.join(self.tmp.name, "body.json")
        with open(self.club, "w", encoding="utf-8") as handle:
            json.dump(BODY_CLUB, handle)
        body = json.loads(run("compute", "--club", self.club, "--json").stdout)["sections"][2]
        self.inner, self.outer = sorted([abs(body["fields"]["UpDist"]) * 10,
                                         abs(body["fields"]["BigR"]) * 10])
        self.alpha = abs(body["fields"]["Alpha"])

    def test_pieces_on_a_roll_at_true_size_in_dxf(self):
        dxf = os.path.join(self.tmp.name, "roll.dxf")
        result = run("export", "--club", self.club, "--output", dxf, "--sheet-width", "250",
                     "--layout", "pieces", "--tab", "12", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        out = json.loads(result.stdout)
        pieces = sorted(t["piece"]["index"] for t in out["pages"][0]["templates"] if "piece" in t)
        self.assertEqual(pieces, [1, 2])
        doc = ezdxf.readfile(dxf)
        arcs = [e for e in doc.modelspace() if e.dxftype() == "ARC" and e.dxf.layer == "CUT"]
        outer = [e for e in arcs if abs(e.dxf.radius - self.outer) < 1e-6]
        inner = [e for e in arcs if abs(e.dxf.radius - self.inner) < 1e-6]
        self.assertEqual((len(outer), len(inner)), (2, 2))

        def sweep(e):
            return math.radians((e.dxf.end_angle - e.dxf.start_angle) % 360)
        # Each piece's outer arc: half the sector and the tab's reach beyond the fold.
        for arcs_of, radius in ((outer, self.outer), (inner, self.inner)):
            total = sum(sweep(e) for e in arcs_of)
            self.assertAlmostEqual(total, 2 * self.alpha + 2 * math.asin(12 / radius), places=6)
        # The guides went with the pieces: six stripes, the middle one on the cut.
        stripes = [e for e in doc.modelspace() if e.dxf.layer == "GUIDE" and e.dxftype() == "LINE"]
        self.assertEqual(len(stripes), 4)
        texts = [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT"]
        self.assertIn("piece 2 of 2", texts)

    def test_tiles_in_svg_after_the_packed_sheet(self):
        svg = os.path.join(self.tmp.name, "tiles.svg")
        result = run("export", "--club", self.club, "--output", svg, "--layout", "tiles",
                     "--overlap", "15", "--json")
        self.assertEqual(result.returncode, 0, result.stderr)
        out = json.loads(result.stdout)
        labels = [p["label"] for p in out["pages"]]
        self.assertEqual(labels[0], "1")
        self.assertTrue(all(label[0].isalpha() for label in labels[1:]), labels)
        self.assertEqual([p["offset_mm"] for p in out["pages"]],
                         [220.0 * i for i in range(len(labels))])
        for page in out["pages"][1:]:
            (t,) = page["templates"]
            self.assertEqual((t["section"], t["copy"]), ("body", 1))
        with open(svg, encoding="utf-8") as handle:
            text = handle.read()
        width = float(re.search(r'width="([0-9.]+)mm"', text).group(1))
        self.assertAlmostEqual(width, len(labels) * 220 - 10, places=6)
        self.assertIn("Body club · body · copy 1 of 1", text)
        png = os.path.join(self.tmp.name, "tiles.png")
        subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
        self.assertGreater(os.path.getsize(png), 0)

    def test_refusals(self):
        out = os.path.join(self.tmp.name, "x.svg")
        result = run("export", "--club", self.club, "--output", out)
        self.assertEqual(result.returncode, 1)
        self.assertIn("section 'body': its template, 293.3 × 232.5 mm, does not fit", result.stderr)
        self.assertIn("hint: print it over pages of its own with --layout tiles, or cut it in "
                      "pieces with --layout pieces", result.stderr)
        failure = json.loads(run("export", "--club", self.club, "--output", out, "--json").stdout)
        self.assertFalse(failure["ok"])
        self.assertIn("--layout tiles", failure["hint"])
        # Tiles need pages: a roll has one.
        result = run("export", "--club", self.club, "--output", out, "--sheet-width", "250",
                     "--layout", "tiles")
        self.assertEqual(result.returncode, 2)
        self.assertIn("--layout pieces", result.stderr)
        result = run("export", "--club", self.club, "--output", out, "--layout", "strips")
        self.assertEqual(result.returncode, 2)
        self.assertIn("--layout takes page, tiles or pieces, not 'strips'", result.stderr)
        result = run("export", "--club", self.club, "--output", out, "--layout", "pieces",
                     "--tab", "-1")
        self.assertEqual(result.returncode, 2)
        self.assertFalse(os.path.exists(out))


class NamesInFiles(unittest.TestCase):
    """Names that mean something to a format (markup, a backslash, characters beyond ASCII)
    reach the labels as text, read back as written by ezdxf and xmllint."""

    def test_labels_read_back_as_the_names(self):
        names = ["Jongl\u00e9 <b>&amp; \"quoted\"", "back\\U+0041slash", "\u2603 snow"]
        with tempfile.TemporaryDirectory(prefix="clubdeco-names-") as folder:
            club = os.path.join(folder, "club.json")
            with open(club, "w", encoding="utf-8") as handle:
                json.dump({"name": names[0], "sections": [
                    {"name": name, "diameter1": 2.6, "diameter2": 3, "distance": 5}
                    for name in names[1:]]}, handle)
            for fmt in ("dxf", "svg"):
                with self.subTest(fmt):
                    out = os.path.join(folder, "club." + fmt)
                    process = run("export", "--club", club, "--output", out)
                    self.assertEqual(process.returncode, 0, process.stderr)
                    if fmt == "dxf":
                        with open(out, "rb") as handle:
                            self.assertTrue(all(b < 0x80 for b in handle.read()))
                        doc = ezdxf.readfile(out)
                        texts = {ezdxf.decode_dxf_unicode(e.dxf.text)
                                 for e in doc.modelspace().query("TEXT")}
                    else:
                        check = subprocess.run(["xmllint", "--noout", out],
                                               capture_output=True, text=True)
                        self.assertEqual(check.returncode, 0, check.stderr)
                        root = ET.parse(out).getroot()
                        texts = {"".join(e.itertext()) for e in
                                 root.iter("{http://www.w3.org/2000/svg}text")}
                    for name in names:
                        self.assertIn(name, texts)

    def test_percent_codes_stay_text_in_dxf(self):
        # Two percent signs start a DXF control code ("%%c" is drawn ⌀, "%%d" °, "%%p" ±,
        # "%%u" and "%%o" underline and overline, "%%nnn" a character by number): a name
        # holding them reads back as written, and a lone percent sign stays one.
        names = ["diameter %%c 9", "%%d%%p", "%%u under %%o over", "code %%065", "100%%%",
                 "50 % off", "%"]
        with tempfile.TemporaryDirectory(prefix="clubdeco-percent-") as folder:
            club = os.path.join(folder, "club.json")
            with open(club, "w", encoding="utf-8") as handle:
                json.dump({"name": "%%c club", "sections": [
                    {"name": name, "diameter1": 2.6, "diameter2": 3, "distance": 5}
                    for name in names]}, handle)
            out = os.path.join(folder, "club.dxf")
            process = run("export", "--club", club, "--output", out)
            self.assertEqual(process.returncode, 0, process.stderr)
            doc = ezdxf.readfile(out)
            texts = [e.plain_text() for e in doc.modelspace().query("TEXT")]
            self.assertFalse([t for t in texts if "%%" in t], "a control code is left")
            shown = {ezdxf.decode_dxf_unicode(t) for t in texts}
            for name in names + ["%%c club"]:
                with self.subTest(name=name):
                    self.assertIn(name, shown)


if __name__ == "__main__":
    unittest.main()
