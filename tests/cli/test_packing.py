"""Whole clubs packed on sheets and rolls: the placements of a table of clubs, compared to the
bit with the ones recorded in packing/placements.json. The packer's speed-ups (squared
distances, edge grids, skipped sheets) must not move any template: a change here is a change
of the packing itself, and the recorded placements are updated only on purpose."""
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
                                  os.path.join(folder, name + ".svg"), "--json", *paper)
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
                          os.path.join(folder, "necks.svg"), "--json", "--paper", "a4")
            self.assertEqual(process.returncode, 0, process.stderr)
            pages = json.loads(process.stdout)["pages"]
            self.assertLessEqual(len(pages), 51)
            self.assertEqual(sum(len(p["templates"]) for p in pages), 201)


if __name__ == "__main__":
    unittest.main()
