// A whole club drawn on pages: every template once, at true size inside the margins, cut lines
// alone black, guides dashed in their colour, each label inside its template.
#include "club/club_sheets.h"
#include "club/packer.h"
#include "core/failure.h"
#include "core/number_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace clubdeco::club {
namespace {

struct TPage {
    double width = 0, height = 0;
    std::vector<std::pair<TPathMm, TPenMm>> strokes;
    std::vector<TTextMm> texts;
};

class TRecording : public TPageSurface {
  public:
    std::vector<TPage> pages;
    void BeginPage(double w, double h) override { pages.push_back({w, h, {}, {}}); }
    void Stroke(const TPathMm& path, const TPenMm& pen) override {
        pages.back().strokes.emplace_back(path, pen);
    }
    void Fill(const TPathMm&, Color, TRole) override { ADD_FAILURE() << "nothing is filled"; }
    void Text(const TTextMm& text) override { pages.back().texts.push_back(text); }
    void EndPage() override {}
};

struct TExample {
    TClub club;
    std::vector<TSectionResult> results;
    std::vector<TClubTemplate> templates;
};

TExample example() {
    TExample e;
    e.club = ReadClubFile(CLUBDECO_EXAMPLES "/club.json");
    for (const TClubSection& s : e.club.sections) {
        e.results.push_back(ComputeClubSection(s, e.club.fileName).result);
    }
    e.templates = ClubTemplates(e.club, e.results);
    return e;
}

// The point in the template's own millimetres.
TPointMm toTemplate(TPointMm page, const TTransformMm& m) {
    const double x = page.x - m.e, y = page.y - m.f;
    return {m.a * x + m.b * y, m.c * x + m.d * y};
}

bool insideShape(TPointMm p, const TTemplate& s) {
    if (s.kind == TTemplateKind::Rectangle) {
        return p.x > 0 && p.x < s.widthMm && p.y > 0 && p.y < s.heightMm;
    }
    const double r = std::hypot(p.x, p.y);
    return r > s.sector.innerRadius && r < s.sector.outerRadius &&
           std::fabs(std::atan2(p.x, p.y)) < s.sector.halfAngle;
}

TEST(ClubSheets, ExampleClubOnA4) {
    const TExample e = example();
    ASSERT_EQ(e.templates.size(), 12u);
    // Labels on their templates, where the marks go anywhere.
    const TClubSheets sheets =
        PlanSheets(e.templates, 210, 297, 10, TOversizeRules{.marks = TMarksPlacement::Inside});
    TRecording surface;
    DrawClubSheets(surface, e.templates, sheets);
    ASSERT_EQ(surface.pages.size(), sheets.packing.sheets.size());
    // An upper body (183 × 262 mm) fills a page by itself; a lower body (109 × 264 mm) leaves
    // room for a neck only in its hollow; the three handles share the last page.
    EXPECT_LE(surface.pages.size(), 7u);
    std::map<std::pair<std::size_t, int>, int> seen;
    for (std::size_t p = 0; p < surface.pages.size(); ++p) {
        const TPage& page = surface.pages[p];
        EXPECT_EQ(page.width, 210);
        EXPECT_EQ(page.height, 297);
        std::size_t cuts = 0;
        for (const auto& [path, pen] : page.strokes) {
            if (pen.role == TRole::Cut) {
                ++cuts;
                EXPECT_EQ(pen.color, Black);
                EXPECT_TRUE(pen.dashMm.empty());
                const TBoxMm box = Bounds(path);
                EXPECT_GE(box.left, 10 - 1e-9);
                EXPECT_GE(box.top, 10 - 1e-9);
                EXPECT_LE(box.right, 200 + 1e-9);
                EXPECT_LE(box.bottom, 287 + 1e-9);
            } else if (pen.role != TRole::Mark) { // the footer's ruler is solid
                EXPECT_NE(pen.color, Black);
                EXPECT_FALSE(pen.dashMm.empty());
            }
        }
        EXPECT_EQ(cuts, sheets.packing.sheets[p].size());
        // Every label line inside its own template.
        std::size_t text = 0;
        for (const TPlacement& placement : sheets.packing.sheets[p]) {
            const TClubTemplate& t = e.templates[placement.item];
            ++seen[{t.section, t.copy}];
            const TTemplate shape = TemplateOf(e.results[t.section]);
            const TTransformMm m = sheets.PageTransform(placement);
            for (std::size_t line = 0; line < t.label.size(); ++line, ++text) {
                const TTextMm& label = page.texts.at(text);
                EXPECT_EQ(label.text, t.label[line]);
                EXPECT_EQ(label.role, TRole::Label);
                EXPECT_TRUE(insideShape(toTemplate(label.at, m), shape)) << label.text;
            }
        }
        // Then the footer: its line and its ruler's numbers.
        std::size_t lines = 0;
        for (; text < page.texts.size(); ++text) {
            const TTextMm& footer = page.texts[text];
            EXPECT_GE(footer.at.y, 287 - sheets.footerMm);
            if (footer.role == TRole::Label) {
                ++lines;
                EXPECT_TRUE(footer.text.starts_with("sheet " + std::to_string(p + 1) + " of "));
            }
        }
        EXPECT_EQ(lines, 1u);
    }
    EXPECT_EQ(seen.size(), 12u);
    for (const auto& [key, count] : seen) {
        EXPECT_EQ(count, 1);
    }
}

// Artwork bleeds past its cut line: templates that carry it are packed twice the bleed apart
// and a millimetre more, so that no artwork reaches under a neighbour's cut line.
TEST(ClubSheets, ArtworkBleedKeepsNeighboursClear) {
    TExample e = example();
    EXPECT_EQ(PackingGapMm(e.templates), TPackOptions{}.gapMm);
    const TClubSheets plain = PlanSheets(e.templates, 210, 297, 10);
    for (const double bleed : {2.0, 6.0}) {
        for (TClubTemplate& t : e.templates) {
            t.shape.edit().artwork = TTemplateArtwork{std::make_shared<TMappedArtwork>(), bleed, {}, {}};
        }
        const double gap = std::max(TPackOptions{}.gapMm, 2 * bleed + 1);
        EXPECT_EQ(PackingGapMm(e.templates), gap);
        const TClubSheets sheets = PlanSheets(e.templates, 210, 297, 10);
        std::size_t pairs = 0;
        for (const std::vector<TPlacement>& sheet : sheets.packing.sheets) {
            std::vector<std::vector<TPointMm>> placed;
            for (const TPlacement& p : sheet) {
                placed.push_back(Flattened(
                    Transformed(e.templates[p.item].shape->outline(), sheets.PageTransform(p)),
                    0.01));
            }
            for (std::size_t a = 0; a < placed.size(); ++a) {
                for (std::size_t b = a + 1; b < placed.size(); ++b, ++pairs) {
                    EXPECT_GE(PolygonDistance(placed[a], placed[b]), gap - 0.05);
                }
            }
        }
        EXPECT_GT(pairs, 0u);
        // A wider gap never takes fewer sheets.
        EXPECT_GE(sheets.packing.sheets.size(), plain.packing.sheets.size());
    }
}

TEST(ClubSheets, LabelsNameClubSectionCopyAndEntries) {
    const TExample e = example();
    EXPECT_EQ(LabelLines(e.club, 1, 2),
              (std::vector<std::string>{"Practice club 52 cm", "neck", "copy 2 of 3",
                                        "2.6 / 4.0 / 8 cm"}));
    EXPECT_EQ(LabelLines(e.club, 3, 1).back(), "C 20.1 / C 27.0 / 9 cm");
}

// A long name would run off its template and the sheet: the label cuts it with an ellipsis,
// on a character's boundary.
TEST(ClubSheets, LabelsCutLongNames) {
    TExample e = example();
    e.club.name = std::string(39, 'x') + "\u00e9\u00e9\u00e9";
    e.club.sections[1].name = std::string(40, 'n');
    const std::vector<std::string> lines = LabelLines(e.club, 1, 2);
    EXPECT_EQ(lines[0], std::string(39, 'x') + "\u00e9\u2026");
    EXPECT_EQ(lines[1], std::string(40, 'n'));
}

// A thousand copies with heavy guides cost what one does: the copies of a section, and the
// same piece or stripe of each copy, point to one shape and one name; only labels are their own.
TEST(ClubSheets, CopiesShareTheirSectionsGeometry) {
    TClub club = ParseClub(R"({"name": "shared", "sections": [
        {"name": "neck", "diameter1": 2.6, "diameter2": 4, "distance": 8, "copies": 20,
         "stripes": 360, "bands": 100, "notches": true},
        {"name": "body", "diameter1": 7, "diameter2": 11, "distance": 30, "copies": 3,
         "stripes": 6, "tab": 1}]})",
                           "shared.json");
    std::vector<TSectionResult> results;
    for (const TClubSection& s : club.sections) {
        results.push_back(ComputeClubSection(s, club.fileName).result);
    }
    const std::vector<TClubTemplate> templates = ClubTemplates(club, results);
    ASSERT_EQ(templates.size(), 23u);
    // (section, piece or stripe) → the one storage its copies point to.
    auto sharedAlike = [](const std::vector<TClubTemplate>& all) {
        std::map<std::pair<std::size_t, int>, const TTemplate*> shapes;
        std::map<std::size_t, const std::string*> names;
        std::set<std::pair<std::size_t, int>> copies;
        for (const TClubTemplate& t : all) {
            const int part = t.piece ? t.piece->index : t.stripe ? t.stripe->index : 0;
            const auto [shape, firstShape] = shapes.emplace(std::pair(t.section, part),
                                                            t.shape.storage());
            EXPECT_EQ(shape->second, t.shape.storage())
                << *t.sectionName << " copy " << t.copy << " part " << part;
            const auto [name, firstName] = names.emplace(t.section, t.sectionName.storage());
            EXPECT_EQ(name->second, t.sectionName.storage()) << *t.sectionName;
            copies.insert({t.section, t.copy});
        }
        std::set<const TTemplate*> distinct;
        for (const auto& [key, storage] : shapes) {
            distinct.insert(storage);
        }
        EXPECT_EQ(distinct.size(), shapes.size()) << "parts of a section share no shape";
        return copies.size();
    };
    EXPECT_EQ(sharedAlike(templates), 23u);
    EXPECT_EQ(templates[0].shape->guides.stripes.segments.size(), 359u);
    EXPECT_EQ(templates[19].label[2], "copy 20 of 20");

    // The body fits an A4 sheet only in pieces: each copy's pieces share the first copy's.
    const TClubSheets sheets =
        PlanSheets(templates, 210, 297, 10, {TLayoutKind::Pieces, 10, 10, true});
    std::size_t pieces = 0;
    for (const TClubTemplate& t : sheets.templates) {
        if (t.piece) {
            ++pieces;
            EXPECT_EQ(t.label[3], "piece " + std::to_string(t.piece->index) + " of " +
                                      std::to_string(t.piece->count));
        }
    }
    EXPECT_GT(pieces, 3u);
    EXPECT_EQ(sharedAlike(sheets.templates), 23u);
    EXPECT_EQ(sharedAlike(ClubStripePieces(club, results, templates)), 23u);

    // A change to one copy is its own.
    std::vector<TClubTemplate> changed = templates;
    changed[1].shape.edit().tabMm = 5;
    EXPECT_NE(changed[1].shape.storage(), changed[2].shape.storage());
    EXPECT_EQ(changed[2].shape->tabMm, 0);
    EXPECT_EQ(templates[1].shape->tabMm, 0);
}

TEST(ClubSheets, GuidesAndFoldFollowTheTemplate) {
    const TExample e = example();
    const TClubSheets sheets = PlanSheets(e.templates, 297, 420, 10);
    TRecording surface;
    DrawClubSheets(surface, e.templates, sheets);
    std::size_t guides = 0, folds = 0;
    for (const TPage& page : surface.pages) {
        for (const auto& [path, pen] : page.strokes) {
            guides += pen.role == TRole::Guide ? path.segments.size() : 0;
            folds += pen.role == TRole::Fold ? 1 : 0;
        }
    }
    // handle: 4 stripes → 3 lines; neck: 6 notches; upper body: 5 stripes + 6 notches;
    // lower body: 2 bands → 1 arc. Three copies of each; the handle's tab folds three times.
    EXPECT_EQ(guides, 3u * (3 + 6 + 5 + 6 + 1));
    EXPECT_EQ(folds, 3u);
}

TEST(ClubSheets, RollIsOnePageAsLongAsNeeded) {
    const TExample e = example();
    const TClubSheets roll = PlanRoll(e.templates, 600, 5);
    TRecording surface;
    DrawClubSheets(surface, e.templates, roll);
    ASSERT_EQ(surface.pages.size(), 1u);
    EXPECT_EQ(surface.pages[0].width, 600);
    // The templates, then the footer with its ruler, then the margin.
    EXPECT_GT(roll.footerMm, 0);
    EXPECT_NEAR(surface.pages[0].height, roll.packing.usedLengthMm + 10 + roll.footerMm, 1e-9);
    double lowest = 0, lowestMark = 0;
    for (const auto& [path, pen] : surface.pages[0].strokes) {
        (pen.role == TRole::Mark ? lowestMark : lowest) =
            std::max(pen.role == TRole::Mark ? lowestMark : lowest, Bounds(path).bottom);
    }
    EXPECT_NEAR(lowest, roll.packing.usedLengthMm + 5, 1e-6);
    EXPECT_GT(lowestMark, lowest);
    EXPECT_LE(lowestMark, surface.pages[0].height - 5 + 1e-9);
}

} // namespace
} // namespace clubdeco::club
