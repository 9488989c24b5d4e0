"""Spiral stripes from the command line and club files: the options' values refused with exit 2,
a spiral that turns too often refused without a file, the DXF's guide lines read back by ezdxf
and rolled onto the cone (a constant pitch per turn, a constant angle to the radius), and every
layout of a section or a club drawing them."""
import json
import math
import os
import tempfile
import unittest

import ezdxf

from clubdeco_cli import EXECUTABLE, run

QT_PROGRAM = os.path.join(os.path.dirname(os.path.abspath(EXECUTABLE)), "clubdeco-qt")
HAS_QT = os.path.exists(QT_PROGRAM)
BODY = ["--diameter1", "5", "--diameter2", "9", "--distance", "20"]


def club_file(folder, spiral, extra=""):
    path = os.path.join(folder, "club.json")
    with open(path, "w") as f:
        f.write('{"name": "c", "sections": [{"name": "body", "diameter1": 5, "diameter2": 9, '
                '"distance": 20, "spiral": %s%s}, {"name": "nose", "diameter1": 4.385, '
                '"diameter2": 5.97, "distance": 4, "spiral": %s}]}' % (spiral, extra, spiral))
    return path


class Refusals(unittest.TestCase):
    CASES = [
        (["--spiral", "0", "--pitch", "6"], "--spiral takes a whole number from 1 to 24, not '0'"),
        (["--spiral", "25", "--pitch", "6"], "--spiral takes a whole number from 1 to 24"),
        (["--spiral", "2"], "--spiral needs --pitch CM or --spiral-angle DEG"),
        (["--spiral", "2", "--pitch", "6", "--spiral-angle", "30"],
         "give --pitch or --spiral-angle, not both"),
        (["--spiral", "2", "--pitch", "0"], "--pitch takes a pitch in cm greater than 0"),
        (["--spiral", "2", "--pitch", "-3"], "--pitch takes a pitch in cm greater than 0"),
        (["--spiral", "2", "--pitch", "1e9"], "at most 1000, not '1e9'"),
        (["--spiral", "2", "--pitch", "nan"], "--pitch takes"),
        (["--spiral", "2", "--spiral-angle", "4.9"],
         "--spiral-angle takes an angle in degrees from 5 to 85, not '4.9'"),
        (["--spiral", "2", "--spiral-angle", "85.1"], "--spiral-angle takes"),
        (["--spiral", "2", "--pitch", "6", "--hand", "up"],
         "--hand takes right or left, not 'up'"),
        (["--pitch", "6"], "--pitch applies with --spiral N"),
        (["--hand", "left"], "--hand applies with --spiral N"),
    ]

    def test_bad_values_exit_2_and_leave_no_file(self):
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "out.svg")
            for args, message in self.CASES:
                with self.subTest(args=args):
                    process = run("export", "--output", output, *args)
                    self.assertEqual(process.returncode, 2, process.stderr)
                    self.assertIn(message, process.stderr)
                    self.assertFalse(os.path.exists(output))

    def test_club_files_set_the_spiral_per_section(self):
        with tempfile.TemporaryDirectory() as folder:
            club = club_file(folder, '{"starts": 2, "pitch": 6}')
            process = run("export", "--club", club, "--spiral", "2", "--pitch", "6",
                          "--output", os.path.join(folder, "out.svg"))
            self.assertEqual(process.returncode, 2, process.stderr)
            self.assertIn("--spiral does not apply with --club", process.stderr)

    def test_too_many_turns_are_refused_without_a_file(self):
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "out.svg")
            process = run("export", "--output", output, *BODY, "--spiral", "1", "--pitch",
                          "0.01")
            self.assertEqual(process.returncode, 1, process.stderr)
            self.assertIn("The spiral turns 1990 times round the section; at most 500",
                          process.stderr)
            self.assertFalse(os.path.exists(output))
            # More turns than any integer type holds are counted all the same.
            process = run("export", "--output", output, "--diameter1", "8.6", "--diameter2",
                          "9", "--distance", "1888888888888888888888088887", "--spiral", "5",
                          "--spiral-angle", "60")
            self.assertIn(process.returncode, (1, 2), process.stderr)
            self.assertNotIn("runtime error", process.stderr)
            self.assertFalse(os.path.exists(output))
            club = club_file(folder, '{"starts": 3, "angle": 35, "hand": "left"}')
            sections = json.loads(run("compute", "--club", club, "--json").stdout)["sections"]
            self.assertEqual(sections[0]["spiral"], {"starts": 3, "angle_deg": 35.0,
                                                     "hand": "left", "phase_turns": 0.0})
            club = club_file(folder, '{"starts": 1, "pitch": 0.01}')
            process = run("compute", "--club", club)
            self.assertEqual(process.returncode, 1, process.stderr)
            self.assertIn("section 'body'", process.stderr)
            self.assertIn("the spiral turns 1990 times", process.stderr)


def cone_of(doc):
    """The apex, the two radii and the sector's angle from the cut line's arcs."""
    arcs = [e for e in doc.modelspace() if e.dxftype() == "ARC" and e.dxf.layer == "CUT"]
    centre = arcs[0].dxf.center
    radii = sorted(a.dxf.radius for a in arcs)
    outer = max(arcs, key=lambda a: a.dxf.radius)
    span = (outer.dxf.end_angle - outer.dxf.start_angle) % 360
    return (centre.x, centre.y), radii[0], radii[-1], math.radians(span)


def spiral_lines(doc):
    return [(e.dxf.start, e.dxf.end) for e in doc.modelspace()
            if e.dxftype() == "LINE" and e.dxf.layer == "GUIDE"]


class RolledBackOntoTheCone(unittest.TestCase):
    def export(self, folder, *args):
        output = os.path.join(folder, "out.dxf")
        process = run("export", "--output", output, *BODY, *args)
        self.assertEqual(process.returncode, 0, process.stderr)
        return ezdxf.readfile(output)

    def test_a_constant_pitch_advances_the_pitch_every_turn(self):
        with tempfile.TemporaryDirectory() as folder:
            doc = self.export(folder, "--spiral", "3", "--pitch", "4.5")
            (cx, cy), inner, outer, theta = cone_of(doc)
            cos_a = math.sqrt(1 - (theta / (2 * math.pi)) ** 2)
            lines = spiral_lines(doc)
            self.assertGreater(len(lines), 20)
            # Round the club from the apex's axis, less the turn the pitch gives at that
            # distance: one of three places Θ/3 apart, the same for every point (for one of
            # the two ways round: CAD's y is mirrored).
            spreads = []
            for sign in (1, -1):
                places = []
                for line in lines:
                    for p in line:
                        rho = math.hypot(p.x - cx, p.y - cy)
                        phi = math.atan2(p.y - cy, p.x - cx) / theta * 2 * math.pi
                        z = (rho - inner) * cos_a
                        turns = (phi / (2 * math.pi) - sign * z / 45) * 3
                        places.append(turns - math.floor(turns))
                spreads.append(max(min(abs(t - places[0]), 1 - abs(t - places[0]))
                                   for t in places))
            # A third of a turn is a third of the pitch along the axis.
            self.assertLess(min(spreads) * 45 / 3, 0.01)

    def test_a_constant_angle_meets_every_radius_at_that_angle(self):
        with tempfile.TemporaryDirectory() as folder:
            doc = self.export(folder, "--spiral", "3", "--spiral-angle", "35", "--hand", "left")
            (cx, cy), _, _, _ = cone_of(doc)
            lines = spiral_lines(doc)
            self.assertGreater(len(lines), 20)
            for a, b in lines:
                mx, my = (a.x + b.x) / 2 - cx, (a.y + b.y) / 2 - cy
                dx, dy = b.x - a.x, b.y - a.y
                cosine = abs(dx * mx + dy * my) / (math.hypot(dx, dy) * math.hypot(mx, my))
                self.assertAlmostEqual(math.degrees(math.acos(min(1, cosine))), 35, delta=0.05)


class EveryLayout(unittest.TestCase):
    def test_sections_and_clubs_draw_spirals_in_every_layout(self):
        with tempfile.TemporaryDirectory() as folder:
            club = club_file(folder, '{"starts": 3, "angle": 35, "hand": "left"}',
                             ', "copies": 2')
            cases = [
                ("svg", [*BODY, "--spiral", "2", "--pitch", "6"]),
                ("svg", ["--cylinder-ok", "--diameter1", "3", "--diameter2", "3", "--distance",
                         "10", "--spiral", "2", "--spiral-angle", "30"]),
                ("svg", ["--club", club, "--layout", "pieces"]),
                ("svg", ["--club", club, "--layout", "pieces", "--sheet-width", "200"]),
                ("dxf", ["--club", club, "--layout", "pieces", "--paper", "a4"]),
            ]
            if HAS_QT:
                for layout in ("page", "tiles", "pieces"):
                    cases.append(("pdf", ["--spiral", "2", "--pitch", "6", "--layout", layout,
                                          "--json"]))
                cases.append(("pdf", ["--club", club, "--layout", "pieces"]))
            for extension, args in cases:
                with self.subTest(args=args):
                    output = os.path.join(folder, "out." + extension)
                    process = run("export", "--output", output, *args)
                    self.assertEqual(process.returncode, 0, process.stderr)
                    with open(output, "rb") as f:
                        data = f.read()
                    if extension == "svg":
                        # The guides' group holds the curves: short lines, or straight ones
                        # on a cylinder.
                        guide = data.split(b'id="guide"')[1].split(b"</g>")[0]
                        self.assertGreaterEqual(guide.count(b" L"), 3)
                    elif extension == "dxf":
                        doc = ezdxf.readfile(output)
                        self.assertGreater(len(spiral_lines(doc)), 20)
                    else:
                        self.assertTrue(data.startswith(b"%PDF-"))
                        if "--json" in args:
                            self.assertTrue(json.loads(process.stdout)["ok"])


class StripePieces(unittest.TestCase):
    def export_json(self, folder, *args):
        process = run("export", "--output", os.path.join(folder, "out.svg"), "--json", *args)
        self.assertEqual(process.returncode, 0, process.stderr)
        report = json.loads(process.stdout)
        return [t for page in report["pages"] for t in page["templates"]]

    def test_straight_stripes_are_as_wide_as_their_share_of_the_arcs(self):
        record = json.loads(run("compute", *BODY, "--json").stdout)["fields"]
        inner_arc = 2 * record["Alpha"] * record["UpDist"] * 10
        outer_arc = 2 * record["Alpha"] * record["BigR"] * 10
        with tempfile.TemporaryDirectory() as folder:
            # The first packing, which lists the stripes in their order.
            templates = self.export_json(folder, *BODY, "--stripes", "4", "--stripe-pieces",
                                         "--pack-seconds", "0")
            self.assertEqual([t["stripe"]["index"] for t in templates], [1, 2, 3, 4])
            for t in templates:
                self.assertEqual(t["shape"], "stripe")
                self.assertEqual(t["stripe"]["count"], 4)
                self.assertAlmostEqual(t["stripe"]["length_mm"], 200, places=6)
                self.assertAlmostEqual(t["stripe"]["narrowest_mm"], inner_arc / 4, places=6)
                self.assertAlmostEqual(t["stripe"]["widest_mm"], outer_arc / 4, places=6)

    def test_spiral_stripes_of_a_club_and_its_plain_sections(self):
        with tempfile.TemporaryDirectory() as folder:
            club = os.path.join(folder, "club.json")
            with open(club, "w") as f:
                f.write('{"name": "c", "sections": ['
                        '{"name": "body", "diameter1": 5, "diameter2": 9, "distance": 20, '
                        '"copies": 2, "spiral": {"starts": 3, "angle": 35}}, '
                        '{"name": "handle", "diameter1": 2.6, "diameter2": 2.6, '
                        '"distance": 14}]}')
            templates = self.export_json(folder, "--club", club, "--stripe-pieces",
                                         "--paper", "a3")
            stripes = [t for t in templates if t["section"] == "body"]
            self.assertEqual(sorted((t["copy"], t["stripe"]["index"]) for t in stripes),
                             [(c, k) for c in (1, 2) for k in (1, 2, 3)])
            for t in stripes:
                # At a constant angle the stripe is (ρ2 − ρ1) / cos ψ long.
                self.assertAlmostEqual(t["stripe"]["length_mm"], 200 / math.cos(math.radians(35)),
                                       delta=0.01)
                self.assertLess(t["stripe"]["narrowest_mm"], t["stripe"]["widest_mm"])
            handle = [t for t in templates if t["section"] == "handle"]
            self.assertEqual(len(handle), 1)
            self.assertEqual(handle[0]["shape"], "rectangle")
            self.assertNotIn("stripe", handle[0])

    def test_what_cannot_be_cut_in_stripes_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "out.svg")
            for args, message in [
                    ([], "--stripe-pieces needs a spiral or stripes to cut along"),
                    (["--spiral", "1", "--pitch", "0.5"],
                     "section 'section': each stripe winds more than once round the unrolled "
                     "template and would lie over itself")]:
                with self.subTest(args=args):
                    process = run("export", "--output", output, *BODY, "--stripe-pieces", *args)
                    self.assertEqual(process.returncode, 1, process.stderr)
                    self.assertIn(message, process.stderr)
                    self.assertFalse(os.path.exists(output))


if __name__ == "__main__":
    unittest.main()
