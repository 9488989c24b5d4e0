"""Artwork wrapped onto a section's template, read back from the files written: vector artwork
(SVG) mapped edge by edge, an image resampled into the PDF, the seam, the report, a golden
SVG and the refusals. The fixtures are written by the tests themselves."""
import json
import math
import os
import re
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

from clubdeco_cli import run

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden")
BODY = ["--decimal-separator", ".", "--diameter1", "5", "--diameter2", "9", "--distance", "20"]
# The window's first entries: a section that fits an A4 page.
SMALL = ["--decimal-separator", "."]
SVG_NS = "{http://www.w3.org/2000/svg}"


def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb" if isinstance(data, bytes) else "w") as f:
        f.write(data)
    return path


def svg(width, height, body, view_box=None):
    box = view_box or "0 0 %g %g" % (width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s" width="%g" height="%g">\n%s\n'
            "</svg>\n" % (box, width, height, body))


def png(width, height, pixel, declared=None):
    """An RGBA PNG whose pixel (x, y) is pixel(x, y); `declared` states another size in its
    header than the pixels given."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    w, h = declared or (width, height)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def rings(d):
    """The rings of a path's data made of M, L and Z."""
    out = []
    for part in re.findall(r"([ML])\s*([-\d.e]+)\s+([-\d.e]+)", d):
        point = (float(part[1]), float(part[2]))
        if part[0] == "M":
            out.append([point])
        else:
            out[-1].append(point)
    return out


class TSector:
    """The sector of the exported cut line: apex, radii and half angle in the file's units."""

    def __init__(self, root):
        cut = root.find(".//%sg[@id='cut']/%spath" % (SVG_NS, SVG_NS)).get("d")
        arcs = [tuple(map(float, a)) for a in re.findall(
            r"M([-\d.]+) ([-\d.]+) A([-\d.]+) [-\d.]+ 0 [01] [01] ([-\d.]+) [-\d.]+", cut)]
        x1, y1, self.outer, x2 = max(arcs, key=lambda a: a[2])
        self.inner = min(a[2] for a in arcs)
        half = abs(x2 - x1) / 2
        self.apex = ((x1 + x2) / 2, y1 - math.sqrt(self.outer ** 2 - half ** 2))
        self.half_angle = math.asin(half / self.outer)

    def polar(self, p):
        dx, dy = p[0] - self.apex[0], p[1] - self.apex[1]
        return math.hypot(dx, dy), math.atan2(dx, dy)

    def place(self, rho, angle):
        return (self.apex[0] + rho * math.sin(angle), self.apex[1] + rho * math.cos(angle))


def artwork_paths(root):
    """The artwork's paths, not its clip."""
    group = root.find(".//%sg[@id='artwork']" % SVG_NS)
    return [p for p in group.iter(SVG_NS + "path") if p.get("fill") is not None]


def inside(point, polygon):
    x, y = point
    hit = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 <= y) != (y2 <= y) and x < x1 + (y - y1) / (y2 - y1) * (x2 - x1):
            hit = not hit
    return hit


READER = os.environ.get("CLUBDECO_ARTWORK_READER", "1") == "1"


@unittest.skipIf(READER, "this build reads artwork")
class WithoutReader(unittest.TestCase):
    def test_artwork_is_refused_as_a_misuse(self):
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "out.svg")
            art = write(folder, "a.svg", svg(10, 10, '<rect width="10" height="10"/>'))
            process = run("export", *SMALL, "--artwork", art, "--output", output)
            self.assertEqual(process.returncode, 2, process.stderr)
            self.assertIn("--artwork needs the Qt program", process.stderr)
            self.assertFalse(os.path.exists(output))


@unittest.skipUnless(READER, "this build has no artwork reader")
class Artwork(unittest.TestCase):
    def setUp(self):
        self.folder_object = tempfile.TemporaryDirectory()
        self.folder = self.folder_object.name

    def tearDown(self):
        self.folder_object.cleanup()

    def export_svg(self, artwork, *options):
        output = os.path.join(self.folder, "out.svg")
        process = run("export", *BODY, "--artwork", artwork, "--output", output, *options)
        self.assertEqual(process.returncode, 0, process.stderr)
        return ET.parse(output).getroot(), process

    def test_grid_in_fit_becomes_radial_lines_and_arcs(self):
        # 6 × 4 cells of 20 × 15: every edge of a cell is a grid line, which fit maps onto a
        # radial line (x) or an arc about the apex (y).
        cells = "".join('<rect x="%d" y="%d" width="20" height="15" fill="%s"/>' %
                        (20 * i, 15 * j, "#3060c0" if (i + j) % 2 else "#f0c040")
                        for i in range(6) for j in range(4))
        root, _ = self.export_svg(write(self.folder, "grid.svg", svg(120, 60, cells)))
        sector = TSector(root)
        theta = 2 * sector.half_angle
        radii = [sector.inner + (sector.outer - sector.inner) * j / 4 for j in range(5)]
        # Grid lines one width either side too: the copies that fill the bleed.
        angles = [-sector.half_angle + theta * i / 6 for i in range(-6, 13)]

        def line_of(p):
            rho, angle = sector.polar(p)
            arc = min(radii, key=lambda r: abs(r - rho))
            radial = min(angles, key=lambda a: abs(a - angle))
            return abs(arc - rho), arc, rho * abs(math.sin(angle - radial)), radial

        paths = artwork_paths(root)
        self.assertGreaterEqual(len(paths), 24)
        worst = 0
        for path in paths:
            for ring in rings(path.get("d")):
                for a, b in zip(ring, ring[1:] + ring[:1]):
                    da, arc_a, ra, radial_a = line_of(a)
                    db, arc_b, rb, radial_b = line_of(b)
                    self.assertLess(min(da, ra), 0.05, a)
                    # An edge along an arc keeps its middle on the arc too.
                    if da < 0.05 and db < 0.05 and arc_a == arc_b and not (
                            ra < 0.05 and rb < 0.05 and radial_a == radial_b):
                        middle = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
                        worst = max(worst, abs(sector.polar(middle)[0] - arc_a))
        self.assertLess(worst, 0.05)

    def test_circle_in_conformal_stays_round(self):
        body = '<circle cx="50" cy="12" r="2.5" fill="#c02020"/>'
        root, process = self.export_svg(write(self.folder, "dot.svg", svg(100, 40, body)),
                                        "--wrap", "conformal")
        self.assertIn("Artwork: conformal", process.stderr)
        points = [p for path in artwork_paths(root) for ring in rings(path.get("d"))
                  for p in ring]
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        centre = ((max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2)
        radii = [math.hypot(p[0] - centre[0], p[1] - centre[1]) for p in points]
        self.assertLess((max(radii) - min(radii)) / (sum(radii) / len(radii)), 0.005)

    def test_stripe_crossing_the_seam_continues(self):
        # A stripe from x = 80 on past the right edge (100): the part past it comes round
        # at the left straight edge, at the same height.
        body = '<rect x="80" y="20" width="40" height="10" fill="#108010"/>'
        root, _ = self.export_svg(write(self.folder, "stripe.svg", svg(100, 50, body)))
        sector = TSector(root)
        polygons = [ring for path in artwork_paths(root) for ring in rings(path.get("d"))]

        def covered(x, y):
            angle = -sector.half_angle + 2 * sector.half_angle * x / 100
            rho = sector.inner + (sector.outer - sector.inner) * y / 50
            return any(inside(sector.place(rho, angle), ring) for ring in polygons)

        self.assertTrue(covered(90, 25))  # the stripe itself
        self.assertTrue(covered(10, 25))  # come round across the seam
        self.assertFalse(covered(30, 25))  # and ending where it ends
        self.assertFalse(covered(10, 40))

    def test_sixteen_bit_image_of_fifty_million_pixels_is_taken(self):
        # 7100 × 7100 pixels, under the limit of 100 million, read by Qt as 64-bit pixels
        # (403 MB): an allocation limit made for 32-bit pixels refused it as "Unable to read
        # image data". The pixels are transparent black, streamed into the file row by row.
        width = height = 7100
        packer = zlib.compressobj(1)
        row = bytes(1 + 8 * width)
        data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        image = (b"\x89PNG\r\n\x1a\n" +
                 chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 16, 6, 0, 0, 0)) +
                 chunk(b"IDAT", data) + chunk(b"IEND", b""))
        root, process = self.export_svg(write(self.folder, "deep.png", image), "--dpi", "50")
        self.assertIn("Artwork: fit", process.stderr)
        self.assertIsNotNone(root.find(".//%sg[@id='artwork']//%simage" % (SVG_NS, SVG_NS)))

    def test_raster_blocks_land_where_the_mapping_puts_them(self):
        colours = [(220, 30, 30), (30, 160, 30), (30, 30, 220),
                   (230, 200, 20), (20, 200, 200), (200, 20, 200)]
        image = png(60, 40, lambda x, y: colours[x // 20 + 3 * (y // 20)] + (255,))
        output = os.path.join(self.folder, "out.pdf")
        process = run("export", *SMALL, "--artwork", write(self.folder, "blocks.png", image),
                      "--dpi", "150", "--output", output, "--json")
        self.assertEqual(process.returncode, 0, process.stderr)
        report = json.loads(process.stdout)
        artwork = report["artwork"]
        self.assertEqual(artwork["mapping"], "fit")
        self.assertLess(artwork["dpi"]["wide"], artwork["dpi"]["narrow"])
        self.assertTrue(artwork["warnings"])  # 60 pixels round a body: far below 150 dpi
        a, b, c, d, e, f = report["pages"][0]["transform"]
        subprocess.run(["pdftoppm", "-r", "50", "-png", "-singlefile", output,
                        os.path.join(self.folder, "page")], check=True)
        raster = os.path.join(self.folder, "page.png")
        ppm = subprocess.run(["/usr/bin/convert", raster, "ppm:-"], capture_output=True,
                             check=True).stdout
        header = ppm.split(b"\n", 3)
        width, height = map(int, header[1].split())
        pixels = header[3]
        # The sector of these entries in template millimetres.
        fields = json.loads(run("compute", "--json", *SMALL).stdout)["fields"]
        inner, outer, half = 10 * fields["UpDist"], 10 * fields["BigR"], fields["Alpha"]
        for index, colour in enumerate(colours):
            u, v = (index % 3) * 20 + 10, (index // 3) * 20 + 10
            angle = -half + 2 * half * u / 60
            rho = inner + (outer - inner) * v / 40
            x, y = rho * math.sin(angle), rho * math.cos(angle)
            px = int((a * x + c * y + e) / 25.4 * 50)
            py = int((b * x + d * y + f) / 25.4 * 50)
            offset = 3 * (py * width + px)
            seen = tuple(pixels[offset:offset + 3])
            for got, want in zip(seen, colour):
                self.assertLess(abs(got - want), 40, (index, seen, colour))

    def test_golden_svg_of_a_body_with_small_artwork(self):
        body = ('<rect x="0" y="0" width="40" height="20" fill="#fde9a0"/>'
                '<path d="M0 10 L40 10" stroke="#1050b0" stroke-width="1" fill="none"/>'
                '<polygon points="18,4 22,4 22,16 18,16" fill="#c03030" fill-opacity="0.5"/>')
        root_file = write(self.folder, "small.svg", svg(40, 20, body))
        output = os.path.join(self.folder, "artwork_body.svg")
        process = run("export", *BODY, "--artwork", root_file, "--output", output)
        self.assertEqual(process.returncode, 0, process.stderr)
        with open(output, "rb") as f:
            written = f.read()
        golden = os.path.join(GOLDEN, "artwork_body.svg")
        if os.environ.get("CLUBDECO_WRITE_GOLDEN") == "1":
            with open(golden, "wb") as f:
                f.write(written)
        with open(golden, "rb") as f:
            self.assertEqual(written, f.read(), golden)
        # The cut line lies on top: its group comes last.
        groups = [g.get("id") for g in ET.fromstring(written).findall(SVG_NS + "g")]
        self.assertEqual(groups[0], "artwork")
        self.assertEqual(groups[-1], "cut")

    def test_every_layout_carries_the_artwork(self):
        art = write(self.folder, "a.svg", svg(10, 10, '<rect width="10" height="10" fill="red"/>'))
        for layout in ["page", "tiles", "pieces"]:
            with self.subTest(layout=layout):
                output = os.path.join(self.folder, layout + ".pdf")
                process = run("export", *SMALL, "--artwork", art, "--layout", layout, "--output",
                              output, "--json")
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertIn("artwork", json.loads(process.stdout))

    def test_cut_only_leaves_the_artwork_out_and_mirror_turns_it(self):
        art = write(self.folder, "half.svg",
                    svg(10, 10, '<rect width="5" height="10" fill="#ff0000"/>'))
        root, _ = self.export_svg(art, "--cut-only")
        self.assertIsNone(root.find(".//%sg[@id='artwork']" % SVG_NS))
        plain, _ = self.export_svg(art)
        mirrored, _ = self.export_svg(art, "--mirror")
        # The left half of the artwork lies left of the apex, mirrored right of it.
        for root, side in [(plain, -1), (mirrored, 1)]:
            sector = TSector(root)
            points = [p for path in artwork_paths(root) for ring in rings(path.get("d"))
                      for p in ring if abs(sector.polar(p)[1]) < sector.half_angle - 0.05]
            self.assertTrue(points)
            self.assertTrue(all((p[0] - sector.apex[0]) * side > -0.01 for p in points), side)

    def test_a_pattern_nothing_fills_with_is_no_reason_to_refuse(self):
        body = ('<defs><pattern id="d" width="4" height="4"><circle cx="2" cy="2" r="1"/>'
                '</pattern><linearGradient id="g"><stop offset="0" stop-color="#ff0000"/>'
                '<stop offset="1" stop-color="#0000ff"/></linearGradient></defs>'
                '<rect width="10" height="10" fill="url(#g)"/>')
        root, _ = self.export_svg(write(self.folder, "unused.svg", svg(10, 10, body)))
        self.assertEqual([p.get("fill") for p in artwork_paths(root)], ["#800080"] * 3)

    def test_many_paths_are_taken(self):
        body = "".join('<rect x="%d" y="%d" width="0.8" height="0.8" fill="#%02x4080"/>' %
                       (i % 100, i // 100, i % 256) for i in range(3000))
        root, _ = self.export_svg(write(self.folder, "many.svg", svg(100, 30, body)))
        self.assertGreaterEqual(len(artwork_paths(root)), 3000)

    def test_shapes_reaching_far_out_are_cut_to_the_template(self):
        body = ('<rect x="-1e12" y="3" width="2e12" height="2" fill="#0000ff"/>'
                '<circle cx="5" cy="5" r="1e9" fill="none" stroke="red" stroke-width="1e7"/>')
        root, _ = self.export_svg(write(self.folder, "far.svg", svg(10, 10, body)))
        points = [p for path in artwork_paths(root) for ring in rings(path.get("d"))
                  for p in ring]
        self.assertTrue(points)
        self.assertLess(max(abs(v) for p in points for v in p), 1000)

    def club(self, artwork, copies=2):
        os.makedirs(os.path.join(self.folder, "art"), exist_ok=True)
        write(self.folder, os.path.join("art", "logo.svg"),
              svg(20, 10, '<rect width="20" height="10" fill="#2050d0"/>'))
        section = {"name": "neck", "diameter1": 2.6, "diameter2": 4.0, "distance": 8,
                   "copies": copies}
        if artwork is not None:
            section["artwork"] = artwork
        return write(self.folder, "club.json",
                     json.dumps({"name": "art club", "sections": [section]}))

    def test_club_sections_carry_their_artwork(self):
        # The file is named relative to the club file, not to the working directory.
        club = self.club({"file": "art/logo.svg", "wrap": "conformal"})
        output = os.path.join(self.folder, "club.svg")
        process = run("export", "--club", club, "--output", output)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertIn("Artwork: conformal", process.stderr)
        root = ET.parse(output).getroot()
        clips = root.findall(".//%sg[@id='artwork']/%sclipPath" % (SVG_NS, SVG_NS))
        self.assertEqual(len(clips), 2)  # one for each copy
        pdf = os.path.join(self.folder, "club.pdf")
        process = run("export", "--club", club, "--output", pdf, "--layout", "pieces")
        self.assertEqual(process.returncode, 0, process.stderr)

    def test_club_artwork_refusals(self):
        cases = [
            ("not an object", "logo.svg", "artwork must be an object"),
            ("no file", {"wrap": "fit"}, "file is missing"),
            ("unknown field", {"file": "art/logo.svg", "warp": "fit"}, "unknown field 'warp'"),
            ("bad wrap", {"file": "art/logo.svg", "wrap": "twist"}, "wrap must be"),
            ("missing file", {"file": "art/none.svg"}, "no such file"),
        ]
        for what, artwork, words in cases:
            with self.subTest(case=what):
                output = os.path.join(self.folder, "club.svg")
                process = run("export", "--club", self.club(artwork), "--output", output)
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertIn(words, process.stderr)
                self.assertIn("club.json", process.stderr)
                self.assertFalse(os.path.exists(output))
        process = run("export", "--club", self.club(None), "--artwork", "x.svg", "--output",
                      os.path.join(self.folder, "club.svg"))
        self.assertEqual(process.returncode, 2, process.stderr)
        process = run("export", "--club", self.club({"file": "art/logo.svg"}), "--output",
                      os.path.join(self.folder, "club.dxf"))
        self.assertEqual(process.returncode, 1, process.stderr)
        self.assertIn("DXF", process.stderr)

    def test_refusals(self):
        f = self.folder
        good = write(f, "good.svg", svg(10, 10, '<rect width="10" height="10" fill="red"/>'))
        cases = [
            # (what, options, exit status, words in the message)
            ("dxf", ["--artwork", good, "--format", "dxf"], 2, "DXF"),
            ("wrap", ["--artwork", good, "--wrap", "spiral"], 2, "--wrap"),
            ("dpi low", ["--artwork", good, "--dpi", "49"], 2, "--dpi"),
            ("dpi high", ["--artwork", good, "--dpi", "1201"], 2, "--dpi"),
            ("bleed", ["--artwork", good, "--bleed", "21"], 2, "--bleed"),
            ("bleed negative", ["--artwork", good, "--bleed", "-1"], 2, "--bleed"),
            ("no artwork", ["--dpi", "300"], 2, "--artwork"),
            ("missing", ["--artwork", os.path.join(f, "none.png")], 1, "no such file"),
            ("folder", ["--artwork", f], 1, "not a file"),
            ("not an image", ["--artwork", write(f, "text.png", "hello")], 1,
             "not a PNG, JPEG or SVG"),
            ("corrupt png", ["--artwork", write(f, "cut.png", png(8, 8, lambda x, y:
                                                                 (1, 2, 3, 255))[:60])], 1,
             "Cannot read the artwork"),
            ("huge png", ["--artwork", write(f, "huge.png", png(2, 2, lambda x, y: (0, 0, 0, 255),
                                                                declared=(20000, 20000)))],
             1, "million"),
            ("corrupt svg", ["--artwork", write(f, "bad.svg", "<svg xmlns='http://www.w3.org/"
                                                "2000/svg'><rect")], 1, "not a valid SVG"),
            ("zero viewBox", ["--artwork", write(f, "zero.svg", svg(0, 0, '<rect width="1" '
                                                 'height="1"/>', "0 0 0 0"))], 1, "no size"),
            ("empty svg", ["--artwork", write(f, "empty.svg", svg(10, 10, ""))], 1,
             "draws nothing"),
            ("image in svg", ["--artwork", write(f, "img.svg", svg(10, 10, (
                '<image xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10" '
                'xlink:href="data:image/png;base64,iVBORw0KGgoAAAANSUhEU'
                'gAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="/>'
            )))], 1, "embedded image"),
            # Qt's renderer leaves a pattern out without a word: the artwork drew nothing, or
            # drew what was beside the pattern as if it were all.
            ("pattern fill", ["--artwork", write(f, "dots.svg", svg(10, 10, (
                '<defs><pattern id="d" width="4" height="4" patternUnits="userSpaceOnUse">'
                '<circle cx="2" cy="2" r="1"/></pattern></defs>'
                '<rect width="10" height="5" fill="red"/>'
                '<rect y="5" width="10" height="5" style="fill: url( \'#d\' )"/>')))], 1,
             "pattern"),
            ("pattern stroke", ["--artwork", write(f, "ring.svg", svg(10, 10, (
                '<pattern id="p" width="2" height="2"><rect width="1" height="1"/></pattern>'
                '<circle cx="5" cy="5" r="3" fill="blue" stroke="url(#p)"/>')))], 1, "pattern"),
            ("enormous coordinates", ["--artwork", write(f, "far.svg", svg(10, 10, (
                '<rect x="1e300" y="0" width="1e300" height="10" fill="red"/>')))], 1,
             "artwork"),
            ("whole cone conformal", ["--artwork", good, "--wrap", "conformal"], 1, "inner arc"),
        ]
        cone = ["--decimal-separator", ".", "--diameter1", "0", "--diameter2", "9", "--distance",
                "20"]
        for what, options, status, words in cases:
            with self.subTest(case=what):
                output = os.path.join(f, "out." + ("dxf" if what == "dxf" else "svg"))
                entries = cone if what.startswith("whole cone") else BODY
                if os.path.exists(output):
                    os.remove(output)
                process = run("export", *entries, "--output", output, *options)
                self.assertEqual(process.returncode, status, process.stderr)
                self.assertIn(words, process.stderr)
                self.assertFalse(os.path.exists(output))


if __name__ == "__main__":
    unittest.main()
