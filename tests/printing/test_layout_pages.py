"""Templates over several pages, read back from real PDFs with MuPDF: exported by `clubdeco
export --format pdf` and printed through a real CUPS-PDF queue by `clubdeco print`.

For each page, the black strokes mapped back through the page's transform (from --json) lie
on the sector (or the piece with its tab) within 0.03 mm; the pages together cover every
point of the outline; registration marks on neighbouring pages coincide. The one-page layout
refuses a template it cannot hold.

Needs CLUBDECO_EXECUTABLE and PRINT_PROBE (set by CMake), and for the queue CLUBDECO_TEST_PRINTER and
CLUBDECO_TEST_PRINTER_OUT (set by ./test's CUPS service).
"""
import json
import math
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import cups_env  # noqa: E402
import layout_pdf  # noqa: E402
from test_printed_outline import job_ids, printed_pdfs, queue  # noqa: E402

CLUBDECO = os.environ["CLUBDECO_EXECUTABLE"]
ON_LINE_MM = 0.03
BODY = ["--decimal-separator", ".", "--diameter1", "5", "--diameter2", "9", "--distance", "20"]
BODY_SECTOR = (250.0, 450.0, math.pi * 2 / 20)  # inner, outer radius (mm), half angle
OVERRUN = ("The outline does not fit the page: it runs 34.1 mm past the left edge, 34.1 mm "
           "past the right edge and 153.0 mm past the bottom edge. Print it over several pages "
           "with --layout tiles, in pieces with --layout pieces, or on larger paper.")


def run(args, check=True):
    result = subprocess.run([CLUBDECO, *args], capture_output=True, text=True, timeout=120)
    if check and result.returncode != 0:
        raise AssertionError(f"{args} exited {result.returncode}: {result.stderr}")
    return result


def mark_centres(page):
    """The centres of the registration marks: non-black strokes whose first subpath is a
    closed circle 5 mm across."""
    centres = []
    for stroke in page.strokes:
        if stroke.is_black() or not stroke.subpaths:
            continue
        ring = stroke.subpaths[0]
        xs, ys = [p[0] for p in ring], [p[1] for p in ring]
        if (abs(max(xs) - min(xs) - 5) < 0.05 and abs(max(ys) - min(ys) - 5) < 0.05
                and math.dist(ring[0], ring[-1]) < 1e-6):
            centres.append(((max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2))
    return centres


def sheet_turns(page, entry):
    """How points on the PDF's sheet become points on the page the report describes. A
    landscape page printed through a queue arrives as a portrait sheet with the page turned a
    quarter either way (as a printer feeds the paper); a PDF written directly is the page."""
    if (entry["orientation"] == "landscape") == (page.width_mm > page.height_mm):
        return [lambda p: p]
    across, along = page.width_mm, page.height_mm  # the page's height and width
    return [lambda p: (along - p[1], p[0]), lambda p: (p[1], across - p[0])]


GUIDE_COLOUR = (0x00 / 255, 0x9E / 255, 0x73 / 255)
HANDLE = ["--decimal-separator", ".", "--cylinder-ok", "--diameter1", "2.6", "--diameter2", "2.6",
          "--distance", "14"]
HANDLE_SIZE = (math.pi * 26, 140.0)  # the rectangle: circumference × distance, mm


def is_guide(stroke):
    return all(abs(a - b) < 0.01 for a, b in zip(stroke.colour, GUIDE_COLOUR))


def sector_guides(inner, outer, half, stripes, bands, notches):
    """Where the guides of a sector lie: radial lines dividing it into `stripes`, arcs
    dividing the distance into `bands`, and notches (3 mm, or a quarter of the depth) on
    both arcs a quarter, a half and three quarters of the way round."""
    out = layout_pdf.Outline()
    polar = layout_pdf._polar
    for k in range(1, stripes):
        angle = -half + 2 * half * k / stripes
        out.lines.append((polar(inner, angle), polar(outer, angle)))
    for k in range(1, bands):
        out.arcs.append((inner + (outer - inner) * k / bands, -half, half))
    if notches:
        notch = min(3.0, (outer - inner) / 4)
        for f in (0.25, 0.5, 0.75):
            angle = -half + 2 * half * f
            out.lines.append((polar(inner, angle), polar(inner + notch, angle)))
            out.lines.append((polar(outer, angle), polar(outer - notch, angle)))
    return out


def rectangle(width, height):
    out = layout_pdf.Outline()
    corners = [(0, 0), (width, 0), (width, height), (0, height)]
    out.lines = list(zip(corners, corners[1:] + corners[:1]))
    return out


def rectangle_guides(width, height, stripes, bands):
    out = layout_pdf.Outline()
    out.lines = [((width * k / stripes, 0), (width * k / stripes, height))
                 for k in range(1, stripes)]
    out.lines += [((0, height * k / bands), (width, height * k / bands)) for k in range(1, bands)]
    return out


def ruler_strokes(page):
    """The rulers' strokes: one path of the scale line and 101 ticks each."""
    return [s for s in page.strokes if len(s.subpaths) >= 101 and not s.is_black()]


class GuideChecks:
    def check_guides(self, pdf, report, guides, margin_mm=None):
        """Every guide stroke of every page lies on `guides` (template mm) and inside the
        page's margins when given; the pages together show all of the guides."""
        pages = layout_pdf.read(pdf)
        self.assertEqual(len(pages), len(report["pages"]))
        back = []
        for page, entry in zip(pages, report["pages"]):
            with self.subTest(page=entry["label"]):
                drawn = [s for s in page.strokes if is_guide(s)]
                self.assertTrue(drawn, "a page without guides")
                for stroke in drawn:
                    self.assertTrue(stroke.dashed)
                    self.assertAlmostEqual(stroke.width_mm, 0.15, delta=0.005)
                    for sub in stroke.subpaths:
                        if margin_mm is not None:
                            # The paper as the report gives it: a PDF's page box is rounded.
                            width, height = report["paper"]["width_mm"], report["paper"]["height_mm"]
                            if entry["orientation"] == "landscape":
                                width, height = height, width
                            for x, y in sub:
                                self.assertTrue(margin_mm - 0.01 <= x <= width - margin_mm + 0.01
                                                and margin_mm - 0.01 <= y
                                                <= height - margin_mm + 0.01, (x, y))
                        mapped = [layout_pdf.to_template(entry["transform"], p) for p in sub]
                        self.assertLess(max(guides.distance(p) for p in mapped), ON_LINE_MM)
                        back.append(mapped)
        for p in guides.samples(1.0):
            nearest = min(layout_pdf._segment_distance(p, a, b)
                          for line in back for a, b in zip(line, line[1:]))
            self.assertLess(nearest, ON_LINE_MM, f"guide point {p} on no page")
        return pages


class PageChecks:
    def check_pages(self, pdf, report, outline_of, whole, queued=False):
        """outline_of(page report) gives the outline a page's black strokes lie on; `whole`
        is the template's outline the pages must cover together. A queued landscape page may
        arrive turned on a portrait sheet."""
        pages = layout_pdf.read(pdf)
        self.assertEqual(len(pages), len(report["pages"]))
        back = []  # every page's black polylines in template millimetres
        for page, entry in zip(pages, report["pages"]):
            with self.subTest(page=entry["label"]):
                turns = sheet_turns(page, entry)
                if not queued:
                    self.assertEqual(len(turns), 1, "the PDF's page has the wrong orientation")
                outline = outline_of(entry)
                black = [s for s in page.strokes if s.is_black()]
                self.assertTrue(black or report["layout"] == "tiles")
                # Of the two quarter turns, the one that puts the first cut line on the outline.
                turn = min(turns, key=lambda t: max(
                    outline.distance(layout_pdf.to_template(entry["transform"], t(p)))
                    for p in black[0].subpaths[0])) if black else turns[0]
                for stroke in black:
                    self.assertFalse(stroke.dashed)
                    self.assertAlmostEqual(stroke.width_mm, 0.2, delta=0.005)
                    for sub in stroke.subpaths:
                        mapped = [layout_pdf.to_template(entry["transform"], turn(p))
                                  for p in sub]
                        worst = max(outline.distance(p) for p in mapped)
                        self.assertLess(worst, ON_LINE_MM)
                        back.append(mapped)
                # Nothing else is black: fills and text have colours of their own.
                for colour in page.fill_colours + page.text_colours:
                    self.assertNotEqual(colour, (0.0, 0.0, 0.0))
        # Every point of the outline lies on some page's cut line.
        for p in whole.samples(1.0):
            nearest = min(layout_pdf._segment_distance(p, a, b)
                          for line in back for a, b in zip(line, line[1:]))
            self.assertLess(nearest, ON_LINE_MM, f"outline point {p} on no page")
        return pages

    def check_marks(self, pages, report):
        marks = [[layout_pdf.to_template(entry["transform"], c) for c in mark_centres(page)]
                 for page, entry in zip(pages, report["pages"])]
        if len(pages) > 1:
            self.assertTrue(all(marks), "a page without registration marks")
        for i, own in enumerate(marks):
            for mark in own:
                twins = [m for j, other in enumerate(marks) if j != i for m in other
                         if math.dist(m, mark) < ON_LINE_MM]
                self.assertEqual(len(twins), 1, f"mark {mark} of page {i + 1}")


class ExportedPages(PageChecks, GuideChecks, unittest.TestCase):
    def export(self, *args):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        target = Path(tmp.name) / "template.pdf"
        result = run(["export", "--format", "pdf", "--output", str(target), "--json", *args],
                     check=False)
        return result, target, Path(tmp.name)

    def test_body_over_two_portrait_a4_pages(self):
        # Typed wide end first, the body is the same sector on the same pages.
        wide_first = ["--decimal-separator", ".", "--diameter1", "9", "--diameter2", "5",
                      "--distance", "20"]
        result, _, _ = self.export(*wide_first, "--layout", "tiles")
        self.assertEqual(result.returncode, 0, result.stderr)
        same_pages = json.loads(result.stdout)["pages"]
        result, pdf, _ = self.export(*BODY, "--layout", "tiles")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(same_pages, json.loads(result.stdout)["pages"])
        report = json.loads(result.stdout)
        self.assertEqual(report["ok"], True)
        self.assertEqual(report["paper"], {"name": "a4", "width_mm": 210.0, "height_mm": 297.0})
        self.assertEqual([p["label"] for p in report["pages"]], ["A1", "B1"])
        self.assertEqual({p["orientation"] for p in report["pages"]}, {"portrait"})
        whole = layout_pdf.sector(*BODY_SECTOR)
        pages = self.check_pages(pdf, report, lambda entry: whole, whole)
        self.check_marks(pages, report)
        info = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True).stdout
        self.assertIn("Title:           clubdeco 5 / 9 / 20", info)
        texts = [t for page in pages for t in page.texts]
        for words in ("A1  page 1 of 2", "B1  page 2 of 2", "clubdeco 5 / 9 / 20", "200.0 mm"):
            self.assertIn(words, texts)
        # The scale box and its instruction on page 1; the sheet line on every page.
        self.assertIn("Print at 100 % (actual size), then measure", " ".join(pages[0].texts))
        self.assertNotIn("then measure", " ".join(pages[1].texts))
        for k, page in enumerate(pages, 1):
            self.assertIn(f"sheet {k} of 2 \u00b7 print at 100 % (actual size)", page.texts)

    def test_body_on_one_landscape_a3_page(self):
        result, pdf, _ = self.export(*BODY, "--layout", "tiles", "--paper", "a3")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        self.assertEqual([(p["label"], p["orientation"]) for p in report["pages"]],
                         [("A1", "landscape")])
        whole = layout_pdf.sector(*BODY_SECTOR)
        pages = self.check_pages(pdf, report, lambda entry: whole, whole)
        self.assertAlmostEqual(pages[0].width_mm, 420, delta=0.4)

    def test_big_template_on_letter(self):
        # A wider template: several rows and columns, some pages wholly inside it.
        result, pdf, _ = self.export("--decimal-separator", ".", "--diameter1", "12",
                                     "--diameter2", "30", "--distance", "40", "--layout",
                                     "tiles", "--paper", "letter", "--overlap", "15")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        inner, outer = 6 * 40 / 9 * 10, (6 * 40 / 9 + 40) * 10
        whole = layout_pdf.sector(inner, outer, math.pi * 9 / 40)
        pages = self.check_pages(pdf, report, lambda entry: whole, whole)
        self.assertGreater(len(pages), 4)
        self.check_marks(pages, report)

    def test_body_in_pieces_with_tabs(self):
        result, pdf, _ = self.export(*BODY, "--layout", "pieces", "--tab", "12")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        self.assertEqual([p["piece"]["count"] for p in report["pages"]], [2, 2])
        self.assertEqual([(p["piece"]["from_deg"], p["piece"]["to_deg"])
                          for p in report["pages"]], [(-18.0, 0.0), (0.0, 18.0)])
        inner, outer, _ = BODY_SECTOR

        def piece_of(entry):
            piece = entry["piece"]
            return layout_pdf.piece(inner, outer, math.radians(piece["from_deg"]),
                                    math.radians(piece["to_deg"]), 12)

        # Together the pieces' cut lines and folds hold the sector's outline; the folds are
        # checked apart, being dashed and coloured.
        whole = layout_pdf.sector(*BODY_SECTOR)
        folds = layout_pdf.Outline()
        for entry in report["pages"]:
            folds.lines += layout_pdf.fold(inner, outer, math.radians(entry["piece"]["to_deg"])).lines
        covered = layout_pdf.Outline()
        covered.arcs, covered.lines = whole.arcs, [whole.lines[0]]
        self.check_pages(pdf, report, piece_of, covered)
        pages = layout_pdf.read(pdf)
        for page, entry in zip(pages, report["pages"]):
            dashed = [s for s in page.strokes if s.dashed]
            self.assertEqual(len(dashed), 1)
            self.assertNotEqual(dashed[0].colour, (0.0, 0.0, 0.0))
            fold = layout_pdf.fold(inner, outer, math.radians(entry["piece"]["to_deg"]))
            for p in dashed[0].points():
                self.assertLess(fold.distance(layout_pdf.to_template(entry["transform"], p)),
                                ON_LINE_MM)
        text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True).stdout
        self.assertIn("piece 1 of 2", text)
        self.assertIn("piece 2 of 2", text)

    def test_rulers_on_and_off(self):
        for args, rulers in (([], 2), (["--ruler"], 2), (["--no-ruler"], 0)):
            for layout in ("tiles", "pieces"):
                with self.subTest(args=args, layout=layout):
                    result, pdf, _ = self.export(*BODY, "--layout", layout, *args)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    pages = layout_pdf.read(pdf)
                    self.assertEqual(len(pages), 2)
                    for page in pages:
                        self.assertEqual(len(ruler_strokes(page)), rulers)
                        # Without rulers the cut lines and labels stay.
                        self.assertTrue(any(s.is_black() for s in page.strokes))
                        self.assertIn("clubdeco 5 / 9 / 20", page.texts)
                    if layout == "tiles":
                        # The scale box stays on the first page either way.
                        self.assertIn("Print at 100 % (actual size)", " ".join(pages[0].texts))

    def test_guides_on_the_page(self):
        result, pdf, _ = self.export("--decimal-separator", ".", "--stripes", "6", "--bands", "3",
                                     "--notches", "--shift", "2")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        self.assertEqual(report["pages"][0]["transform"], [1.0, 0.0, 0.0, 1.0, 105.0, 20.0])
        # The default entries: 4.385 → 5.97 over 4 cm.
        r1, r2 = 4.385 / 2, 5.97 / 2  # cm
        inner = r1 * 40 / (r2 - r1)  # mm
        outer = inner + 40
        half = math.pi * r2 / (outer / 10)
        whole = layout_pdf.sector(inner, outer, half)
        self.check_pages(pdf, report, lambda entry: whole, whole)
        self.check_guides(pdf, report, sector_guides(inner, outer, half, 6, 3, True))

    def test_guides_on_tiles(self):
        result, pdf, _ = self.export(*BODY, "--layout", "tiles", "--stripes", "8", "--bands", "2",
                                     "--notches")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        self.assertEqual([p["label"] for p in report["pages"]], ["A1", "B1"])
        whole = layout_pdf.sector(*BODY_SECTOR)
        self.check_pages(pdf, report, lambda entry: whole, whole)
        # Cut at each page's margins, as its cut line is.
        self.check_guides(pdf, report, sector_guides(*BODY_SECTOR, 8, 2, True), margin_mm=10)

    def test_guides_on_pieces_stay_off_the_tabs(self):
        result, pdf, _ = self.export(*BODY, "--layout", "pieces", "--stripes", "8")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        guides = sector_guides(*BODY_SECTOR, 8, 1, False)
        # A stripe along a cut between two pieces is the cut itself: it is on neither piece.
        cuts = [math.radians(entry["piece"]["from_deg"]) for entry in report["pages"][1:]]
        on_no_cut = [line for line in guides.lines
                     if all(abs(layout_pdf._angle(line[1]) - cut) > 1e-9 for cut in cuts)]
        self.assertEqual(len(on_no_cut), len(guides.lines) - len(cuts))
        guides.lines = on_no_cut
        pages = self.check_guides(pdf, report, guides)
        for page, entry in zip(pages, report["pages"]):
            low, high = (math.radians(entry["piece"][k]) for k in ("from_deg", "to_deg"))
            for stroke in filter(is_guide, page.strokes):
                for p in stroke.points():
                    angle = layout_pdf._angle(layout_pdf.to_template(entry["transform"], p))
                    self.assertTrue(low - 1e-6 <= angle <= high + 1e-6, angle)

    def test_cylinder_on_the_page_and_over_tiles(self):
        width, height = HANDLE_SIZE
        result, pdf, _ = self.export(*HANDLE, "--stripes", "4", "--bands", "2", "--shift", "3")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        # Centred where a sector's apex would be, its top edge Shift below the page's top.
        self.assertEqual(report["pages"][0]["transform"][:4], [1.0, 0.0, 0.0, 1.0])
        self.assertAlmostEqual(report["pages"][0]["transform"][4], 105 - width / 2, places=9)
        self.assertEqual(report["pages"][0]["transform"][5], 30.0)
        whole = rectangle(width, height)
        self.check_pages(pdf, report, lambda entry: whole, whole)
        self.check_guides(pdf, report, rectangle_guides(width, height, 4, 2))
        # A cylinder of a body's size goes over tiles.
        result, pdf, _ = self.export("--decimal-separator", ".", "--cylinder-ok", "--diameter1",
                                     "9", "--diameter2", "9", "--distance", "20", "--layout",
                                     "tiles", "--stripes", "3")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        self.assertGreater(len(report["pages"]), 1)
        whole = rectangle(math.pi * 90, 200)
        self.check_pages(pdf, report, lambda entry: whole, whole)
        self.check_guides(pdf, report, rectangle_guides(math.pi * 90, 200, 3, 1), margin_mm=10)

    def test_cylinder_is_not_cut_into_pieces(self):
        result, pdf, folder = self.export(*HANDLE, "--layout", "pieces")
        self.assertEqual(result.returncode, 1)
        self.assertIn("--layout tiles", json.loads(result.stdout)["error"])
        self.assertEqual(list(folder.iterdir()), [])

    def test_page_layout_refuses_what_it_cannot_hold(self):
        result, pdf, folder = self.export(*BODY)
        self.assertEqual(result.returncode, 1)
        report = json.loads(result.stdout)
        self.assertEqual(report["ok"], False)
        self.assertEqual(report["error"], OVERRUN)
        self.assertEqual(report["pages"], [])
        self.assertEqual(list(folder.iterdir()), [])
        plain = run(["export", "--format", "pdf", "--output", str(pdf), *BODY], check=False)
        self.assertEqual(plain.returncode, 1)
        self.assertEqual(plain.stderr.strip(), OVERRUN)
        self.assertEqual(plain.stdout, "")
        self.assertFalse(pdf.exists())

    def test_page_layout_of_the_default_entries(self):
        result, pdf, _ = self.export("--decimal-separator", ".")
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        self.assertEqual(report["layout"], "page")
        self.assertEqual(report["pages"][0]["transform"], [1.0, 0.0, 0.0, 1.0, 105.0, 0.0])

    def test_misuse(self):
        for args in (["--layout", "poster"], ["--margin", "-1"], ["--overlap", "ten"],
                     ["--paper", "a5"], ["--ruler", "--no-ruler"], ["--no-ruler", "--ruler"],
                     ["--stripes", "0"], ["--bands", "many"]):
            with self.subTest(args=args):
                result, _, folder = self.export(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(list(folder.iterdir()), [])
        result = run(["export", "--format", "svg", "--output", "/tmp/x.svg", "--layout", "tiles"],
                     check=False)
        self.assertEqual(result.returncode, 2)
        self.assertIn("--layout applies to --format pdf only", result.stderr)
        for option in ("--ruler", "--no-ruler"):
            result = run(["export", "--format", "svg", "--output", "/tmp/x.svg", option],
                         check=False)
            self.assertEqual(result.returncode, 2)
            self.assertIn(f"{option} applies to --format pdf only", result.stderr)


class PrintedPages(PageChecks, GuideChecks, unittest.TestCase):
    def test_body_tiles_and_pieces_through_the_queue(self):
        name, _ = queue()
        whole = layout_pdf.sector(*BODY_SECTOR)
        inner, outer, _ = BODY_SECTOR
        for layout in ("tiles", "pieces"):
            with self.subTest(layout=layout):
                result, pdfs = printed_pdfs([CLUBDECO, "print", "--printer", name, "--json",
                                             "--layout", layout, "--paper", "a4", *BODY], self)
                report = json.loads(result.stdout)
                self.assertEqual(len(pdfs), 1)
                self.assertEqual(len(report["pages"]), 2)
                if layout == "tiles":
                    pages = self.check_pages(pdfs[0], report, lambda entry: whole, whole)
                    self.check_marks(pages, report)
                else:
                    covered = layout_pdf.Outline()
                    covered.arcs, covered.lines = whole.arcs, [whole.lines[0]]
                    self.check_pages(pdfs[0], report, lambda entry: layout_pdf.piece(
                        inner, outer, math.radians(entry["piece"]["from_deg"]),
                        math.radians(entry["piece"]["to_deg"]), 10), covered)

    def test_landscape_pages_stay_landscape_in_the_queue(self):
        name, _ = queue()
        result, pdfs = printed_pdfs([CLUBDECO, "print", "--printer", name, "--json", "--layout",
                                     "tiles", "--paper", "a3", *BODY], self)
        report = json.loads(result.stdout)
        self.assertEqual([p["orientation"] for p in report["pages"]], ["landscape"])
        whole = layout_pdf.sector(*BODY_SECTOR)
        pages = self.check_pages(pdfs[0], report, lambda entry: whole, whole, queued=True)
        self.assertAlmostEqual(max(pages[0].width_mm, pages[0].height_mm), 420, delta=0.4)

    def test_guides_through_the_queue(self):
        name, _ = queue()
        result, pdfs = printed_pdfs([CLUBDECO, "print", "--printer", name, "--json", "--layout",
                                     "tiles", "--paper", "a4", "--no-ruler", "--stripes", "8",
                                     "--bands", "2", "--notches", *BODY], self)
        report = json.loads(result.stdout)
        self.assertEqual(len(pdfs), 1)
        pages = self.check_guides(pdfs[0], report, sector_guides(*BODY_SECTOR, 8, 2, True))
        for page in pages:
            self.assertEqual(ruler_strokes(page), [])

    def test_cylinder_through_the_queue(self):
        name, _ = queue()
        width, height = HANDLE_SIZE
        result, pdfs = printed_pdfs([CLUBDECO, "print", "--printer", name, "--json",
                                     "--paper", "a4", "--stripes", "4", *HANDLE], self)
        report = json.loads(result.stdout)
        self.assertEqual(report["layout"], "page")
        self.assertEqual(len(pdfs), 1)
        whole = rectangle(width, height)
        self.check_pages(pdfs[0], report, lambda entry: whole, whole, queued=True)
        self.check_guides(pdfs[0], report, rectangle_guides(width, height, 4, 1))

    def test_page_layout_refused_and_nothing_sent(self):
        name, _ = queue()
        before = job_ids(name)
        result = run(["print", "--printer", name, *BODY], check=False)
        self.assertEqual(result.returncode, 1)
        # The printer's printable area is narrower than the paper: the left edge is where the
        # PDF's is, the others are further in.
        message = result.stderr.strip().splitlines()[-1]
        self.assertRegex(message, r"^The outline does not fit the page: it runs 34\.1 mm past "
                                  r"the left edge, \d+\.\d mm past the right edge and "
                                  r"\d+\.\d mm past the bottom edge\. Print it over several")
        self.assertEqual(job_ids(name), before, "a job reached the queue")


if __name__ == "__main__":
    cups_env.main()
