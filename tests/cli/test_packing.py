"""Whole clubs packed on sheets and rolls: the placements of a table of clubs, compared to the
bit with the ones recorded in packing/placements.json. The packer's speed-ups (squared
distances, edge grids, skipped sheets) must not move any template: a change here is a change
of the packing itself, and the recorded placements are updated only on purpose. They are
the first packing, without the search for fewer sheets (--pack-seconds 0), which the search
must never lose against."""
import json
import os
import tempfile
import unittest

from clubdeco_cli import run

HERE = os.path.dirname(__file__)
EXAMPLE = os.path.join(HERE, "..", "..", "examples", "club.json")
MIXED = os.path.join(HERE, "packing", "mixed_36.json")
NECKS = os.path.join(HERE, "packing", "necks_50.json")

# name in placements.json, club file, paper options
CASES = [
    ("club_a4", EXAMPLE, ["--paper", "a4"]),
    ("club_a3", EXAMPLE, ["--paper", "a3"]),
    ("club_roll_600", EXAMPLE, ["--sheet-width", "600"]),
    ("mixed_36_a4", MIXED, ["--paper", "a4"]),
    ("mixed_36_roll_600", MIXED, ["--sheet-width", "600"]),
    ("necks_50_a4", NECKS, ["--paper", "a4"]),
]


class RecordedPlacements(unittest.TestCase):
    def test_placements_are_the_recorded_ones(self):
        with open(os.path.join(HERE, "packing", "placements.json"), encoding="utf-8") as f:
            recorded = json.load(f)
        with tempfile.TemporaryDirectory() as folder:
            for name, club, paper in CASES:
                with self.subTest(case=name):
                    process = run("export", "--club", club, "--format", "svg", "--output",
                                  os.path.join(folder, name + ".svg"), "--json",
                                  "--pack-seconds", "0", *paper)
                    self.assertEqual(process.returncode, 0, process.stderr)
                    out = json.loads(process.stdout)
                    placed = [[[t["section"], t["copy"], t["transform"]] for t in page["templates"]]
                              for page in out["pages"]]
                    self.assertEqual(len(placed), len(recorded[name]))
                    # Exact equality of every transform: the same bits, not nearly the same.
                    self.assertEqual(placed, recorded[name])
                    if name + "_length" in recorded:
                        self.assertEqual(out["roll_length_mm"], recorded[name + "_length"])


class ManyTemplates(unittest.TestCase):
    def test_past_the_sample_every_variant_is_still_tried(self):
        # 201 necks: one past the count where every variant packs them all. The variant the
        # sample chooses packs them as tightly as all variants pack 200 (50 sheets).
        with tempfile.TemporaryDirectory() as folder:
            club = os.path.join(folder, "necks.json")
            with open(NECKS, encoding="utf-8") as f:
                necks = json.load(f)
            necks["sections"][0]["copies"] = 201
            with open(club, "w", encoding="utf-8") as f:
                json.dump(necks, f)
            process = run("export", "--club", club, "--format", "svg", "--output",
                          os.path.join(folder, "necks.svg"), "--json", "--paper", "a4",
                          "--pack-seconds", "0")
            self.assertEqual(process.returncode, 0, process.stderr)
            pages = json.loads(process.stdout)["pages"]
            self.assertLessEqual(len(pages), 51)
            self.assertEqual(sum(len(p["templates"]) for p in pages), 201)


class PackingReport(unittest.TestCase):
    def export(self, club, *paper):
        with tempfile.TemporaryDirectory() as folder:
            process = run("export", "--club", club, "--format", "svg", "--output",
                          os.path.join(folder, "club.svg"), "--json", *paper)
        self.assertEqual(process.returncode, 0, process.stderr)
        return process, json.loads(process.stdout)

    def test_sheets_bounds_and_papers(self):
        # The example club: three upper bodies each need an A4 sheet of their own; A3 takes
        # 4 sheets where A4 takes 7, and no paper beats A3's 4.
        cases = [
            (["--paper", "a4"], 7, 5, 3, [{"paper": "a3", "sheets": 4}],
             "Packed on 7 sheets, 64 % covered; no packing takes fewer than 5 (their area: 5, "
             "templates on a sheet of their own: 3); on A3: 4 sheets"),
            (["--paper", "a3"], 4, 3, 0, [],
             "Packed on 4 sheets, 52 % covered; no packing takes fewer than 3 (their area: 3, "
             "templates on a sheet of their own: 0)"),
        ]
        for paper, sheets, bound, own, papers, line in cases:
            with self.subTest(paper=paper):
                process, out = self.export(EXAMPLE, *paper)
                report = out["packing"]
                self.assertEqual(report["sheets"], len(out["pages"]))
                self.assertEqual(report["sheets"], sheets)
                self.assertEqual(report["lower_bound"],
                                 {"sheets": bound, "area": bound, "own_sheet": own})
                self.assertLessEqual(report["lower_bound"]["sheets"], report["sheets"])
                self.assertGreater(report["utilisation"], 0)
                self.assertLessEqual(report["utilisation"], 1)
                self.assertEqual(report["other_papers"], papers)
                self.assertEqual(process.stderr, line + "\n")

    def test_roll_states_its_length(self):
        process, out = self.export(EXAMPLE, "--sheet-width", "600", "--pack-seconds", "0")
        report = out["packing"]
        # The templates' length: the roll's page less its margins (10 mm at each end) and
        # its footer (7.9 mm: the ruler, "sheet 1 of 1" and the instruction to print at 100 %).
        self.assertAlmostEqual(report["length_mm"] + 20 + 7.9, out["roll_length_mm"], places=9)
        self.assertEqual(out["roll_length_mm"], recorded_length("club_roll_600"))
        self.assertNotIn("other_papers", report)
        self.assertEqual(process.stderr, "Packed on 546 mm of the roll, 72 % covered\n")


# Time enough for the whole sequence of candidates on a slow machine: the result is then the
# seed's alone.
AMPLE = "600"


class PackingSearch(unittest.TestCase):
    def export(self, club, *options):
        with tempfile.TemporaryDirectory() as folder:
            process = run("export", "--club", club, "--format", "svg", "--output",
                          os.path.join(folder, "club.svg"), "--json", *options)
        self.assertEqual(process.returncode, 0, process.stderr)
        out = json.loads(process.stdout)
        placed = [[[t["section"], t["copy"], t["transform"]] for t in page["templates"]]
                  for page in out["pages"]]
        return out, placed

    def test_never_loses_and_repeats_for_a_seed(self):
        with open(os.path.join(HERE, "packing", "placements.json"), encoding="utf-8") as f:
            recorded = json.load(f)
        # The mixed club's cases are left out for their time: the others hold sheets, a roll
        # and many copies of one outline.
        for name, club, paper in CASES:
            if name.startswith("mixed_36"):
                continue
            with self.subTest(case=name):
                out, placed = self.export(club, "--pack-seconds", AMPLE, "--pack-seed", "3",
                                          *paper)
                search = out["packing"]["search"]
                self.assertFalse(search["budget_hit"])
                self.assertEqual(search["candidates"], search["planned"])
                self.assertGreater(search["planned"], 1)
                self.assertEqual((search["seconds"], search["seed"]), (float(AMPLE), 3))
                # Never more sheets, nor more roll, than the first packing.
                self.assertLessEqual(len(placed), len(recorded[name]))
                if name + "_length" in recorded:
                    self.assertLessEqual(out["roll_length_mm"], recorded[name + "_length"])
                if club == EXAMPLE:
                    _, again = self.export(club, "--pack-seconds", AMPLE, "--pack-seed", "3",
                                           *paper)
                    self.assertEqual(placed, again)

    def test_example_club_keeps_its_sheets_by_default(self):
        # The default budget (2 s) on the example club: 7 A4 sheets, 4 A3.
        for paper, sheets in (("a4", 7), ("a3", 4)):
            with self.subTest(paper=paper):
                out, placed = self.export(EXAMPLE, "--paper", paper)
                self.assertLessEqual(len(placed), sheets)
                self.assertEqual(out["packing"]["search"]["seconds"], 2)

    def test_zero_seconds_is_the_first_packing(self):
        out, _ = self.export(EXAMPLE, "--paper", "a3", "--pack-seconds", "0")
        self.assertEqual(out["packing"]["search"],
                         {"seconds": 0, "seed": 0, "candidates": 1, "planned": 1,
                          "budget_hit": False, "chosen": "first"})

    def test_refuses_values_it_cannot_use(self):
        cases = [
            (["--pack-seconds", "-1"], "--pack-seconds takes a number of seconds from 0 to 3600"),
            (["--pack-seconds", "soon"], "--pack-seconds takes a number of seconds from 0 to 3600"),
            (["--pack-seconds", "4000"], "--pack-seconds takes a number of seconds from 0 to 3600"),
            (["--pack-seed", "-2"], "--pack-seed takes a whole number from 0 to 2147483647"),
            (["--pack-seed", "1.5"], "--pack-seed takes a whole number from 0 to 2147483647"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for options, message in cases:
                with self.subTest(options=options):
                    process = run("export", "--club", EXAMPLE, "--format", "svg", "--output",
                                  os.path.join(folder, "club.svg"), *options)
                    self.assertEqual(process.returncode, 2, process.stderr)
                    self.assertIn(message, process.stderr)
                    self.assertFalse(os.path.exists(os.path.join(folder, "club.svg")))


def recorded_length(name):
    with open(os.path.join(HERE, "packing", "placements.json"), encoding="utf-8") as f:
        return json.load(f)[name + "_length"]


if __name__ == "__main__":
    unittest.main()
