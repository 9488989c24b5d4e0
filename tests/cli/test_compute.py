"""`clubdeco compute`: the five results as text, the record as JSON, separators and misuse."""
import json
import math
import os
import re
import subprocess
import unittest

from clubdeco_cli import EXECUTABLE, locale_available, run, run_json

COMMA_DEFAULTS = ["--decimal-separator", ",", "--diameter1", "4,385", "--diameter2", "5,97",
                  "--distance", "4"]
COMMA_RESULTS = ["Upper dist.: 11,0662460567823", "Big radius: 15,0662460567823",
                 "Side A: 6,45172745449084", "Side B: 8,78376577042424",
                 "Draw Vertical.: 6,0753053583782"]
FIELD_ORDER = ["Dist", "UpDist", "R1", "R2", "BigR", "RDiff", "SideA", "SideB", "SideDiff",
               "Height", "Alpha", "EdgeRise", "InnerRise", "W", "Shift", "PixPerMmX",
               "PixPerMmY"]
DEFAULT_SCREEN = [
    {"op": "Arc", "args": [0, 0, 452, 452, 94, 410, 358, 410]},
    {"op": "Arc", "args": [60, 60, 392, 392, 129, 361, 323, 361]},
    {"op": "MoveTo", "args": [94, 410]},
    {"op": "LineTo", "args": [129, 361]},
    {"op": "MoveTo", "args": [358, 410]},
    {"op": "LineTo", "args": [323, 361]},
]


def assert_message_then_hint(test, stderr, message_line):
    """A failure's exact message line, then one line of hint."""
    lines = stderr.splitlines(keepends=True)
    test.assertEqual(lines[0], message_line)
    test.assertEqual(len(lines), 2, stderr)
    test.assertTrue(lines[1].startswith("hint: "), stderr)


class PlainOutput(unittest.TestCase):
    def test_default_entries_with_a_comma(self):
        process = run("compute", *COMMA_DEFAULTS)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(process.stdout.splitlines(), COMMA_RESULTS)
        self.assertEqual(process.stderr, "")

    def test_defaults_follow_the_separator(self):
        for separator in [",", ".", "\u066b"]:
            with self.subTest(separator=separator):
                process = run("compute", "--decimal-separator", separator)
                self.assertEqual(process.returncode, 0, process.stderr)
                expected = [line.replace(",", separator) for line in COMMA_RESULTS]
                self.assertEqual(process.stdout.splitlines(), expected)

    def test_values_are_taken_verbatim(self):
        cases = [
            (["--shift", "-8"], 0, None),
            (["--shift=-8"], 0, None),
            (["--diameter1", "-"], 1, "'-' is not a valid floating point value\n"),
            (["--diameter2="], 1, "'' is not a valid floating point value\n"),
            (["--diameter2", ""], 1, "'' is not a valid floating point value\n"),
            (["--distance", "  4  "], 0, None),
            (["--distance", "4 cm"], 1, "'4 cm' is not a valid floating point value\n"),
            (["--diameter1", "--json"], 1, "'--json' is not a valid floating point value\n"),
        ]
        for args, status, stderr in cases:
            with self.subTest(args=args):
                process = run("compute", "--decimal-separator", ".", *args)
                self.assertEqual(process.returncode, status, process.stderr)
                if stderr is not None:
                    assert_message_then_hint(self, process.stderr, stderr)
                    self.assertEqual(process.stdout, "")

    def test_faults_fail_with_their_message(self):
        cases = [
            (["--diameter1", "5", "--diameter2", "5"], "Floating point division by zero"),
            (["--diameter1", "5", "--diameter2", "5", "--distance", "0"],
             "Invalid floating point operation"),
            (["--diameter1", "4", "--diameter2", "10", "--distance", "2"],
             "Invalid floating point operation"),
            (["--diameter1", "1E500"], "Floating point overflow"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                process = run("compute", "--decimal-separator", ".", *args)
                self.assertEqual(process.returncode, 1)
                assert_message_then_hint(self, process.stderr, message + "\n")


class JsonOutput(unittest.TestCase):
    def test_default_record_results_and_screen(self):
        process, result = run_json(*COMMA_DEFAULTS)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertIs(result["ok"], True)
        self.assertNotIn("error", result)
        self.assertEqual(list(result["fields"]), FIELD_ORDER)
        fields = result["fields"]
        self.assertEqual(fields["R1"], 2.1925)
        self.assertEqual(fields["RDiff"], 0.7925)
        self.assertAlmostEqual(fields["UpDist"], 11.066246, places=6)
        self.assertAlmostEqual(fields["Alpha"], 0.622428, places=6)
        self.assertEqual(result["results"], {
            "UpDist": "11,0662460567823", "BigR": "15,0662460567823",
            "SideA": "6,45172745449084", "SideB": "8,78376577042424", "W": "6,0753053583782"})
        self.assertEqual(result["screen"], DEFAULT_SCREEN)
        self.assertNotIn("print", result)

    def test_numbers_are_shortest_round_trip_floats(self):
        process, result = run_json(*COMMA_DEFAULTS)
        for name, value in result["fields"].items():
            token = re.search(r'"%s":([^,}]+)' % name, process.stdout).group(1)
            with self.subTest(field=name):
                self.assertIsInstance(value, float)
                self.assertEqual(token, repr(value))

    def test_negative_zero_keeps_its_sign(self):
        process, result = run_json("--decimal-separator", ".", "--diameter1", "-0")
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertIn('"R1":-0.0', process.stdout)
        self.assertEqual(math.copysign(1, result["fields"]["R1"]), -1)

    def test_failure_reports_the_partial_record(self):
        process, result = run_json("--decimal-separator", ".", "--diameter2", "")
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stderr, "")
        self.assertIs(result["ok"], False)
        self.assertEqual(result["error"], "'' is not a valid floating point value")
        self.assertNotIn("results", result)
        self.assertNotIn("screen", result)
        self.assertEqual(result["fields"]["R1"], 2.1925)
        untouched = [name for name in FIELD_ORDER if name != "R1"]
        self.assertEqual([result["fields"][name] for name in untouched], [0.0] * len(untouched))

    def test_error_text_is_escaped(self):
        text = 'say "4"\\\t\u00e9'
        process, result = run_json("--decimal-separator", ".", "--distance", text)
        self.assertEqual(result["error"], "'%s' is not a valid floating point value" % text)

    def test_print_scale_adds_the_print_listing(self):
        scale = 1200 / 25.4
        process, result = run_json(*COMMA_DEFAULTS, "--pix-per-mm", "%r,%r" % (scale, scale))
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(result["fields"]["PixPerMmX"], scale)
        self.assertEqual(result["fields"]["PixPerMmY"], scale)
        ops = result["print"]
        self.assertEqual([op["op"] for op in ops], [op["op"] for op in DEFAULT_SCREEN])
        # The apex lands 105 mm from the left edge; the outer arc's lowest point BigR below it.
        outer = ops[0]["args"]
        self.assertAlmostEqual((outer[0] + outer[2]) / 2 / scale, 105, delta=0.05)
        self.assertAlmostEqual(outer[3] / scale, 10 * result["fields"]["BigR"], delta=0.05)

    def test_coordinates_beyond_the_device_range(self):
        process, result = run_json("--decimal-separator", ".", "--diameter1", "4E8",
                                   "--diameter2", "5E8", "--distance", "4E8")
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertIs(result["ok"], True)
        self.assertIsNone(result["screen"])
        self.assertIn("too large", result["drawError"])


class Separator(unittest.TestCase):
    def test_taken_from_the_locale_environment(self):
        comma = os.environ.get("CLUBDECO_TEST_LOCALE", "de_DE.UTF-8")
        for name in (comma, "ar_EG.UTF-8", "fa_IR.UTF-8"):
            if not locale_available(name):
                self.fail("locale %s is missing: ./test generates it" % name)
        cases = [
            ({"LANG": comma}, ","),
            ({"LANG": "C.UTF-8", "LC_NUMERIC": comma}, ","),
            ({"LANG": comma, "LC_ALL": "C.UTF-8"}, "."),
            ({"LANG": comma, "LC_NUMERIC": "C"}, "."),
            ({"LANG": "xx_NOWHERE.UTF-8"}, "."),
            # The C library's separator, which the window takes too (Qt's data say "\u066b").
            ({"LANG": "ar_EG.UTF-8"}, "."),
            ({"LC_ALL": "fa_IR.UTF-8"}, "."),
        ]
        for env, separator in cases:
            with self.subTest(env=env):
                process = run("compute", env=env, locale=None)
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertEqual(process.stdout.splitlines()[0],
                                 "Upper dist.: 11%s0662460567823" % separator)

    def test_option_overrides_the_locale(self):
        process = run("compute", "--decimal-separator", ".", env={"LC_ALL": "de_DE.UTF-8"})
        self.assertEqual(process.stdout.splitlines()[0], "Upper dist.: 11.0662460567823")


class Misuse(unittest.TestCase):
    def test_usage_errors_exit_2_with_one_line(self):
        cases = [
            ["compute", "--frobnicate"],
            ["compute", "--shift"],
            ["compute", "--json=yes"],
            ["compute", "stray"],
            ["compute", "--decimal-separator", "5"],
            ["compute", "--decimal-separator", ",,"],
            ["compute", "--pix-per-mm", "12"],
            ["compute", "--pix-per-mm", "1,2,3"],
            ["compute", "--pix-per-mm", "inf,1"],
            ["frobnicate"],
        ]
        for args in cases:
            with self.subTest(args=args):
                process = run(*args)
                self.assertEqual(process.returncode, 2)
                self.assertEqual(process.stdout, "")
                self.assertEqual(len(process.stderr.splitlines()), 1, process.stderr)
                self.assertIn("--help", process.stderr)

    def test_help_and_version(self):
        for args in (["--help"], ["compute", "--help"]):
            with self.subTest(args=args):
                process = run(*args)
                self.assertEqual(process.returncode, 0)
                self.assertIn("compute", process.stdout)
                self.assertIn("--diameter1", process.stdout)
        process = run("--version")
        self.assertEqual(process.returncode, 0)
        self.assertRegex(process.stdout, r"^clubdeco \d+\.\d+\.\d+\n$")


class StandardOutput(unittest.TestCase):
    def test_failed_write_exits_1_with_a_message(self):
        # /dev/full takes no byte: every write fails with ENOSPC. Nothing is written to it.
        for args in (["compute"], ["compute", "--json"], ["compute", "--json", "--shift", "x"],
                     ["--help"], ["--version"], ["export", "--format", "svg", "--output", "-"]):
            with self.subTest(args=args), open("/dev/full", "w") as full:
                process = subprocess.run([EXECUTABLE, *args], stdout=full, stderr=subprocess.PIPE,
                                         text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
                self.assertEqual(process.returncode, 1)
                self.assertEqual(process.stderr.splitlines()[-1],
                                 "Cannot write to standard output: No space left on device")

    def test_json_is_valid_utf8_whatever_the_entry(self):
        # Ill-formed bytes become U+FFFD, one for each maximal subpart as Unicode recommends
        # (and as Python decodes them); well-formed text passes unchanged.
        for entry in (b"\xff\xfe", b"4\xe2\x82", b"\xc0\xaf", b"\xed\xa0\x80",
                      b"\xf4\x90\x80\x80", b"\x80x", "4\u066b5\U0001f600".encode()):
            with self.subTest(entry=entry):
                process = subprocess.run([EXECUTABLE, "compute", "--json", "--diameter1", entry],
                                         capture_output=True,
                                         env=dict(os.environ, LC_ALL="C.UTF-8"))
                self.assertEqual(process.returncode, 1)
                record = json.loads(process.stdout.decode("utf-8", errors="strict"))
                expected = (b"'" + entry + b"' is not a valid floating point value").decode(
                    "utf-8", errors="replace")
                self.assertEqual(record["error"], expected)


if __name__ == "__main__":
    unittest.main()
