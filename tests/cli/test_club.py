"""`clubdeco compute --club`, `--batch` and `--cylinder-ok`: whole clubs and many sections."""
import json
import math
import os
import tempfile
import unittest

from clubdeco_cli import run, run_json

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "club.json")


def write_club(text):
    handle = tempfile.NamedTemporaryFile("w", suffix=".json", delete=False)
    handle.write(text)
    handle.close()
    return handle.name


class ClubCompute(unittest.TestCase):
    def test_example_club_as_json(self):
        process, out = run_json("--club", EXAMPLE)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertTrue(out["ok"])
        self.assertEqual(out["club"], "Practice club 52 cm")
        names = [s["name"] for s in out["sections"]]
        self.assertEqual(names, ["handle", "neck", "upper body", "lower body"])
        shapes = [s["shape"] for s in out["sections"]]
        self.assertEqual(shapes, ["rectangle", "sector", "sector", "sector"])
        handle = out["sections"][0]
        self.assertAlmostEqual(handle["arcs_cm"][0], 2.6 * math.pi, places=12)
        self.assertEqual(handle["arcs_cm"][0], handle["arcs_cm"][1])
        total = sum(s["area_cm2"] * s["copies"] for s in out["sections"])
        self.assertAlmostEqual(out["total_area_cm2"], total, places=9)
        lower = out["sections"][3]
        # Given by circumferences: the arcs are those circumferences.
        self.assertAlmostEqual(lower["arcs_cm"][0], 20.1, places=12)
        self.assertAlmostEqual(lower["arcs_cm"][1], 27.0, places=12)

    def test_section_matches_compute(self):
        _, club = run_json("--club", EXAMPLE)
        neck = club["sections"][1]
        _, single = run_json("--decimal-separator", ".", "--diameter1", "2.6", "--diameter2",
                             "4.0", "--distance", "8")
        self.assertEqual(neck["fields"], single["fields"])
        self.assertEqual(neck["results"], single["results"])

    def test_plain_text_uses_the_separator(self):
        process = run("compute", "--club", EXAMPLE, "--decimal-separator", ",")
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertIn("Upper dist.: 14,8571428571429", process.stdout)
        self.assertIn("Width: 8,16814089933346", process.stdout)
        self.assertIn("Total area, all copies: ", process.stdout)

    def test_errors_name_file_section_and_field(self):
        cases = [
            ('{"name": "c", "sections": [{"name": "body", "diameter1": 2, "diameter2": 10,'
             ' "distance": 3}]}',
             ": section 'body': distance 3 is shorter than the difference of the radii 4; "
             "the section cannot exist"),
            ('{"name": "c",\n "sections": [}', ":2:15: syntax error"),
            ('{"name": "c", "sections": [{"name": "body", "diamter1": 2}]}',
             ": section 'body': unknown field 'diamter1'"),
            ('{"name": "c", "sections": [{"name": "tip", "diameter1": 0, "diameter2": 1,'
             ' "distance": 2, "tab": 5}]}',
             ": section 'tip': the tab is wider than the template's outer radius"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                path = write_club(text)
                try:
                    process = run("compute", "--club", path)
                    self.assertEqual(process.returncode, 1)
                    self.assertEqual(process.stdout, "")
                    self.assertTrue(process.stderr.startswith(path + message), process.stderr)
                    self.assertEqual(process.stderr.count("\n"), 1)
                    process, out = run_json("--club", path)
                    self.assertEqual(process.returncode, 1)
                    self.assertFalse(out["ok"])
                    self.assertTrue(out["error"].startswith(path + message))
                finally:
                    os.unlink(path)

    def test_curved_example_is_cut_into_bands_that_export(self):
        curved = os.path.join(os.path.dirname(EXAMPLE), "curved-club.json")
        process, out = run_json("--club", curved)
        self.assertEqual(process.returncode, 0, process.stderr)
        bands = [s for s in out["sections"] if "profile" in s]
        self.assertGreater(len(bands), 1)
        for k, band in enumerate(bands, 1):
            self.assertEqual(band["name"], "body band %d of %d" % (k, len(bands)))
            self.assertEqual(band["profile"]["kind"], "band")
            self.assertEqual((band["profile"]["index"], band["profile"]["count"]), (k, len(bands)))
            self.assertLessEqual(band["profile"]["max_strain"], 0.02)
            self.assertEqual(band["copies"], 3)
        self.assertEqual(bands[0]["profile"]["from_cm"], 0)
        self.assertEqual(bands[-1]["profile"]["to_cm"], 24)
        with tempfile.TemporaryDirectory() as folder:
            svg = os.path.join(folder, "curved.svg")
            process = run("export", "--club", curved, "--output", svg)
            self.assertEqual(process.returncode, 0, process.stderr)
            self.assertGreater(os.path.getsize(svg), 0)

    def test_a_knob_in_gores_is_reported_and_laid_out_at_true_size(self):
        stations = [{"diameter": 0}] + [
            {"diameter": round(3.8 * math.sin(math.pi / 2 * k / 12), 6),
             "distance": round(math.pi * 1.9 / 2 / 12, 6)} for k in range(1, 13)]
        path = write_club(json.dumps({"name": "c", "sections": [
            {"name": "knob", "copies": 2, "method": "gores", "profile": stations}]}))
        try:
            process, out = run_json("--club", path)
            self.assertEqual(process.returncode, 0, process.stderr)
            (knob,) = out["sections"]
            self.assertEqual((knob["name"], knob["shape"]), ("knob gore", "gore"))
            self.assertEqual(knob["profile"]["count"], 16)
            self.assertEqual(knob["copies"], 32)
            # 16 gores cover the half ball: 2πR² each knob.
            self.assertAlmostEqual(knob["area_cm2"] * 16, 2 * math.pi * 1.9 ** 2, places=3)
            self.assertAlmostEqual(knob["length_cm"], math.pi * 1.9 / 2, places=4)
            self.assertAlmostEqual(knob["width_cm"], 2 * math.pi * 1.9 / 16, places=4)
            # Laid out: one knob at a strain of 0.05 takes 10 gores (2π·√(1 / 0.4) = 9.9).
            with open(path, "w") as handle:
                json.dump({"name": "c", "sections": [
                    {"name": "knob", "method": "gores", "strain": 0.05, "profile": stations}]},
                    handle)
            svg = path + ".svg"
            process = run("export", "--club", path, "--output", svg, "--json")
            self.assertEqual(process.returncode, 0, process.stderr)
            layout = json.loads(process.stdout)
            placed = [t for page in layout["pages"] for t in page["templates"]]
            self.assertEqual(len(placed), 10)
            self.assertTrue(all(t["shape"] == "gore" for t in placed))
            # Placed at true size: each transform turns and moves, never scales.
            for placement in placed:
                a, b, c, d, _, _ = placement["transform"]
                self.assertAlmostEqual(abs(a * d - b * c), 1, places=12)
        finally:
            for name in (path, path + ".svg"):
                if os.path.exists(name):
                    os.unlink(name)

    def test_missing_file(self):
        process = run("compute", "--club", "/nonexistent/club.json")
        self.assertEqual(process.returncode, 1)
        self.assertIn("/nonexistent/club.json: cannot be read", process.stderr)


class Cylinder(unittest.TestCase):
    def test_equal_diameters_need_the_option(self):
        plain = run("compute", "--decimal-separator", ".", "--diameter1", "3", "--diameter2",
                    "3", "--distance", "10")
        self.assertEqual(plain.returncode, 1)
        self.assertEqual(plain.stderr.splitlines()[0], "Floating point division by zero")
        process = run("compute", "--cylinder-ok", "--decimal-separator", ".", "--diameter1",
                      "3", "--diameter2", "3", "--distance", "10")
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(process.stdout, "Width: 9.42477796076938\nHeight: 10\n")
        _, out = run_json("--cylinder-ok", "--decimal-separator", ".", "--diameter1", "3",
                          "--diameter2", "3", "--distance", "10")
        self.assertEqual(out["shape"], "rectangle")
        self.assertEqual(out["results"], {"Width": "9.42477796076938", "Height": "10"})

    def test_unequal_diameters_are_plain_compute(self):
        args = ["--decimal-separator", ".", "--diameter1", "3", "--diameter2", "4",
                "--distance", "10"]
        self.assertEqual(run("compute", "--cylinder-ok", *args).stdout,
                         run("compute", *args).stdout)


class Batch(unittest.TestCase):
    def run_batch(self, lines, *args):
        import subprocess
        from clubdeco_cli import EXECUTABLE
        return subprocess.run([EXECUTABLE, "compute", "--batch", *args],
                              input="".join(line + "\n" for line in lines),
                              capture_output=True, text=True, timeout=60,
                              env={**os.environ, "LANG": "C.UTF-8"})

    def test_each_line_as_compute_json_would_print_it(self):
        entries = [
            {"diameter1": "4,385", "diameter2": "5,97", "distance": "4",
             "decimal_separator": ","},
            {"diameter1": "2", "diameter2": "2", "distance": "5"},
            {"diameter1": "1", "diameter2": "9", "distance": "20", "shift": "-3"},
        ]
        process = self.run_batch([json.dumps(e) for e in entries])
        self.assertEqual(process.returncode, 1)  # the equal diameters fail
        lines = process.stdout.splitlines()
        self.assertEqual(len(lines), 3)
        for entry, line in zip(entries, lines):
            args = ["--" + key.replace("_", "-") + "=" + value for key, value in entry.items()]
            single = run("compute", "--json", *args)
            self.assertEqual(line, single.stdout.rstrip("\n"))

    def test_odd_separators_and_failures_as_compute_json_prints_them(self):
        # The separator comes back inside the results' texts: a quote and a backslash are
        # escaped there, a UTF-8 letter passes as it is.
        entries = [
            {"diameter1": "2\u00e95", "diameter2": "7", "distance": "12",
             "decimal_separator": "\u00e9"},
            {"diameter1": "2\"5", "diameter2": "7", "distance": "12", "decimal_separator": "\""},
            {"diameter1": "2\\5", "diameter2": "7", "distance": "12",
             "decimal_separator": "\\"},
            {"diameter1": "2", "diameter2": "7e8", "distance": "2e10"},  # too large to draw
            {"diameter1": "NaN", "diameter2": "7", "distance": "12"},
            {"diameter1": "2,5", "diameter2": "7", "distance": "12"},  # a failure with a hint
        ]
        process = self.run_batch([json.dumps(e) for e in entries], "--decimal-separator", ".")
        lines = process.stdout.splitlines()
        self.assertEqual(len(lines), len(entries))
        for entry, line in zip(entries, lines):
            args = ["--" + key.replace("_", "-") + "=" + value
                    for key, value in {"decimal_separator": ".", **entry}.items()]
            single = run("compute", "--json", *args)
            self.assertEqual(line, single.stdout.rstrip("\n"), entry)
        self.assertIn('"UpDist":"6\\"66666666666667"', lines[1])
        self.assertIn('"drawError":', lines[3])

    def test_lines_past_one_chunk_of_output_keep_their_order(self):
        # About 900 bytes a record: the output goes out in several chunks of 64 KiB, and a
        # failing line among them takes its own place.
        entries = [{"diameter1": "%.6f" % (2 + i / 64), "diameter2": "7", "distance": "12"}
                   for i in range(300)]
        lines = [json.dumps(e) for e in entries]
        lines[171] = '{"diameter1": "2", "diameter2": "7", "distance": "x"}'
        process = self.run_batch(lines, "--decimal-separator", ".")
        self.assertEqual(process.returncode, 1)
        out = [json.loads(line) for line in process.stdout.splitlines()]
        self.assertEqual(len(out), 300)
        self.assertGreater(len(process.stdout), 3 * 65536)
        for i, record in enumerate(out):
            if i == 171:
                self.assertFalse(record["ok"])
                continue
            self.assertTrue(record["ok"], i)
            self.assertEqual(record["fields"]["R1"], (2 + i / 64) / 2, i)

    def test_malformed_lines_get_an_error_and_the_rest_go_on(self):
        lines = ['{"diameter1": 4}', "{bad", "[1]", '{"diameter": "4"}',
                 '{"diameter1": "4.385", "diameter2": "5.97", "distance": "4"}']
        process = self.run_batch(lines, "--decimal-separator", ".")
        out = [json.loads(line) for line in process.stdout.splitlines()]
        self.assertEqual(len(out), 5)
        self.assertEqual(out[0]["error"], "line 1: diameter1 must be a text, not a number")
        self.assertTrue(out[1]["error"].startswith("line 2, column 2: syntax error"))
        self.assertEqual(out[2]["error"], "line 3: an object of entries is needed, not a list")
        self.assertEqual(out[3]["error"], "line 4: unknown field 'diameter'")
        self.assertTrue(out[4]["ok"])
        self.assertEqual(out[4]["results"]["UpDist"], "11.0662460567823")


if __name__ == "__main__":
    unittest.main()
