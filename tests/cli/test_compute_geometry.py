"""`clubdeco compute` on every kind of club entry: sectors wider than a half turn, either end
first, negative lengths, and the hint beside a failure."""
import math
import unittest

from clubdeco_cli import run, run_json


def compute(d1, d2, dist, *extra):
    return run_json("--decimal-separator", ".", "--diameter1", d1, "--diameter2", d2,
                    "--distance", dist, *extra)


class Sectors(unittest.TestCase):
    # name, entries, half angle in degrees, Draw Vertical. as shown
    CASES = [
        ("steep short taper", ("5", "9", "3"), 120, "8.625"),
        ("just past a half turn", ("5", "9", "3.98"), 180 * 2 / 3.98, None),
        ("half turn exactly", ("5", "9", "4"), 90, "9"),
        ("whole cone", ("0", "6", "4"), 135, "4"),
        ("full disc", ("0", "8", "4"), 180, "4"),
        ("wide end first", ("9", "5", "20"), 18, None),
    ]

    def test_outer_arc_is_as_long_as_the_wide_circle(self):
        for name, (d1, d2, dist), degrees, shown_w in self.CASES:
            with self.subTest(name):
                process, result = compute(d1, d2, dist)
                self.assertEqual(process.returncode, 0, process.stdout)
                f = result["fields"]
                self.assertAlmostEqual(math.degrees(f["Alpha"]), degrees, places=9)
                wide, narrow = max(float(d1), float(d2)), min(float(d1), float(d2))
                self.assertAlmostEqual(2 * f["Alpha"] * f["BigR"], math.pi * wide, places=12)
                self.assertAlmostEqual(2 * f["Alpha"] * f["UpDist"], math.pi * narrow, places=12)
                # The ends lie above the apex exactly when the half angle passes 90°.
                above = f["Alpha"] > math.pi / 2
                self.assertEqual(math.copysign(1, f["EdgeRise"]) < 0, above)
                self.assertAlmostEqual(f["InnerRise"], math.cos(f["Alpha"]) * f["UpDist"],
                                       places=12)
                if shown_w is not None:
                    self.assertEqual(result["results"]["W"], shown_w)
                # On screen the outer arc's ends are above the apex's row for such sectors.
                outer = result["screen"][0]["args"]
                apex_row = (outer[1] + outer[3]) / 2
                if above:
                    self.assertLess(outer[5], apex_row)
                else:
                    self.assertGreaterEqual(outer[5], apex_row)

    def test_worked_example(self):
        process, result = compute("5", "9", "3")
        self.assertEqual(result["results"], {"UpDist": "3.75", "BigR": "6.75",
                                             "SideA": "3.24759526419164",
                                             "SideB": "5.84567147554496", "W": "8.625"})
        self.assertAlmostEqual(result["fields"]["InnerRise"], -1.875, places=14)

    def test_either_end_first_gives_one_record(self):
        for narrow, wide, dist in [("5", "9", "20"), ("6", "9", "6"), ("4.385", "5.97", "4"),
                                   ("0", "6", "4")]:
            with self.subTest(narrow=narrow, wide=wide, dist=dist):
                _, in_order = compute(narrow, wide, dist)
                _, reversed_ = compute(wide, narrow, dist)
                self.assertEqual(reversed_, in_order)


class NegativeEntries(unittest.TestCase):
    CASES = [
        ("--diameter1", "-4.385", "Diameter 1 must not be negative", "R1"),
        ("--diameter2", "-5.97", "Diameter 2 must not be negative", "R2"),
        ("--distance", "-4", "Distance must not be negative", "Dist"),
    ]

    def test_each_fails_at_its_own_step_with_a_hint(self):
        for option, text, message, field in self.CASES:
            with self.subTest(option):
                process, result = run_json("--decimal-separator", ".", option, text)
                self.assertEqual(process.returncode, 1)
                self.assertEqual(process.stderr, "")
                self.assertIs(result["ok"], False)
                self.assertEqual(result["error"], message)
                self.assertTrue(result["hint"].startswith(option + ": "), result["hint"])
                # That step's field and every later one are as before: zero in a new process.
                self.assertEqual(result["fields"][field], 0.0)
                self.assertEqual(result["fields"]["RDiff"], 0.0)

                plain = run("compute", "--decimal-separator", ".", option, text)
                self.assertEqual(plain.returncode, 1)
                self.assertEqual(plain.stdout, "")
                lines = plain.stderr.splitlines()
                self.assertEqual(lines[0], message)
                self.assertEqual(lines[1], "hint: " + result["hint"])
                self.assertEqual(len(lines), 2)

    def test_negative_zero_is_zero_and_shift_may_be_negative(self):
        process, result = run_json("--decimal-separator", ".", "--diameter1", "-0",
                                   "--shift", "-8")
        self.assertEqual(process.returncode, 0, process.stdout)
        self.assertEqual(result["fields"]["UpDist"], 0.0)
        self.assertEqual(result["fields"]["Shift"], -8.0)
        # The wide end typed second as "-0": the ends are exchanged, a whole cone.
        process, result = run_json("--decimal-separator", ".", "--diameter2", "-0")
        self.assertEqual(process.returncode, 0, process.stdout)
        self.assertEqual(result["fields"]["R2"], 2.1925)
        self.assertEqual(result["fields"]["R1"], 0.0)
        # A distance of "-0" is a distance of 0: too short for unequal diameters.
        process, result = run_json("--decimal-separator", ".", "--distance", "-0")
        self.assertEqual(result["error"], "Invalid floating point operation")
        self.assertEqual(result["hint"], "--distance: The distance along the surface must be at "
                                         "least half the difference of the diameters")


class Hints(unittest.TestCase):
    def test_hint_beside_an_exact_error(self):
        process, result = run_json("--decimal-separator", ",", "--diameter2", "3.2")
        self.assertEqual(result["error"], "'3.2' is not a valid floating point value")
        self.assertEqual(result["hint"],
                         "--diameter2: Decimals are written with a comma here: 3,2")
        process, result = run_json("--decimal-separator", ".", "--diameter1", "5",
                                   "--diameter2", "5")
        self.assertEqual(result["error"], "Floating point division by zero")
        self.assertEqual(result["hint"], "--diameter1 and --diameter2: Equal diameters "
                                         "describe a cylinder, not a cone")

    def test_no_hint_when_done(self):
        process, result = run_json("--decimal-separator", ".")
        self.assertEqual(process.returncode, 0)
        self.assertNotIn("hint", result)


if __name__ == "__main__":
    unittest.main()
