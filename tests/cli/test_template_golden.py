"""Templates exported as SVG and DXF, compared whole with the files under golden/: a single
section (a body, a steep section, a cylinder, each with guides, the default section with spiral
stripes), and whole clubs with guides, tabs and pieces, packed on paper and on a roll. A change to how a template is cut, guided or
labelled shows here byte for byte. After a deliberate change, write the files anew with
CLUBDECO_WRITE_GOLDEN=1 and say why in the commit."""
import os
import tempfile
import unittest

from clubdeco_cli import run

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden")
EXAMPLE = os.path.join(HERE, "..", "..", "examples", "club.json")
# Three sections, each with stripes, bands, notches and a tab; the body and the wide
# cylinder fit no A4 sheet and are cut into pieces.
GUIDED_CLUB = os.path.join(GOLDEN, "guided_club.json")

BODY = ["--diameter1", "5", "--diameter2", "9", "--distance", "20"]
STEEP = ["--diameter1", "4", "--diameter2", "9", "--distance", "3"]
CYLINDER = ["--cylinder-ok", "--diameter1", "3", "--diameter2", "3", "--distance", "10"]
GUIDES = ["--stripes", "8", "--bands", "2", "--notches"]

# (golden file's name without extension, export's options)
CASES = [
    ("body", BODY),
    ("steep", STEEP),
    ("body_guides", BODY + GUIDES),
    ("cylinder_guides", CYLINDER + GUIDES),
    # The default section with two spiral stripes of 6 cm pitch.
    ("default_spiral", ["--spiral", "2", "--pitch", "6"]),
    # Clubs as the first packing lays them out: the search for fewer sheets may choose other
    # placements, and where the clock cuts it short, different ones from run to run.
    ("club", ["--club", EXAMPLE, "--pack-seconds", "0"]),
    ("club_pieces_a4", ["--club", GUIDED_CLUB, "--layout", "pieces", "--pack-seconds", "0"]),
    ("club_pieces_roll", ["--club", GUIDED_CLUB, "--layout", "pieces", "--sheet-width", "300",
                          "--pack-seconds", "0"]),
]
FORMATS = ["svg", "dxf"]


class TemplateGolden(unittest.TestCase):
    def test_exports_equal_their_golden_files(self):
        write = os.environ.get("CLUBDECO_WRITE_GOLDEN") == "1"
        with tempfile.TemporaryDirectory() as folder:
            for name, options in CASES:
                for extension in FORMATS:
                    with self.subTest(case=name, format=extension):
                        output = os.path.join(folder, "%s.%s" % (name, extension))
                        process = run("export", "--decimal-separator", ".", "--output", output,
                                      *options)
                        self.assertEqual(process.returncode, 0, process.stderr)
                        with open(output, "rb") as f:
                            written = f.read()
                        golden = os.path.join(GOLDEN, os.path.basename(output))
                        if write:
                            with open(golden, "wb") as f:
                                f.write(written)
                        with open(golden, "rb") as f:
                            self.assertEqual(written, f.read(), golden)


if __name__ == "__main__":
    unittest.main()
