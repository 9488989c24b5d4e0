// Templates too large for every sheet: refused by name, over tile pages of their own, or cut in
// equal pieces packed with the rest. Every template (or all its pieces) is placed once, inside
// the printable area, apart from the others; pieces cover their template and tiles its outline.
#include "club/club_job.h"
#include "club/club_sheets.h"
#include "club/packer.h"
#include "core/failure.h"
#include "layout/path_queries.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <optional>
#include <string>

namespace clubdeco::club {
namespace {

// A club with a body far beyond A4 (outer radius 464 mm), a handle and a neck.
const char* const BodyClub = R"({"name": "Body club", "sections": [
  {"name": "handle", "diameter1": 2.6, "diameter2": 2.6, "distance": 14, "stripes": 4, "tab": 1},
  {"name": "neck", "diameter1": 2.6, "diameter2": 4.0, "distance": 8, "notches": true},
  {"name": "body", "diameter1": 5, "diameter2": 9.5, "distance": 22, "copies": 2,
   "stripes": 6, "bands": 2, "notches": true}]})";

// A cylinder wider than A4 in every rotation, 314 mm round and 150 mm long.
const char* const WideCylinder = R"({"name": "Drum", "sections": [
  {"name": "drum", "diameter1": 10, "diameter2": 10, "distance": 15, "stripes": 3}]})";

// A body a metre long: no piece of it fits A4.
const char* const Giant = R"({"name": "Giant", "sections": [
  {"name": "giant", "diameter1": 5, "diameter2": 9, "distance": 100}]})";

struct TCase {
    const char* name;
    const char* club;
    double widthMm, heightMm; ///< paper; heightMm 0 for a roll
    TLayoutKind kind;
    int sheets;                     ///< packed sheets (roll: 1)
    std::size_t tilePages;          ///< all tile pages together
    std::map<std::string, int> cut; ///< sections cut in pieces → their count
    const char* error;              ///< a part of the refusal, or nullptr
    const char* hint;               ///< a part of its hint
};

const TCase Cases[] = {
    {"body on A4, page",
     BodyClub,
     210,
     297,
     TLayoutKind::Page,
     0,
     0,
     {},
     "section 'body': its template, 293.3 × 232.5 mm, does not fit the page's printable area "
     "(190.0 × 277.0 mm) in any rotation",
     "--layout tiles"},
    {"body on A4, tiles", BodyClub, 210, 297, TLayoutKind::Tiles, 1, 4, {}, nullptr, nullptr},
    {"body on A4, pieces",
     BodyClub,
     210,
     297,
     TLayoutKind::Pieces,
     5,
     0,
     {{"body", 2}},
     nullptr,
     nullptr},
    {"body on A3 fits whole", BodyClub, 297, 420, TLayoutKind::Tiles, 2, 0, {}, nullptr, nullptr},
    {"body on a 250 mm roll, pieces",
     BodyClub,
     250,
     0,
     TLayoutKind::Pieces,
     1,
     0,
     {{"body", 2}},
     nullptr,
     nullptr},
    {"body on a roll, tiles",
     BodyClub,
     250,
     0,
     TLayoutKind::Tiles,
     0,
     0,
     {},
     "does not fit",
     "--layout pieces"},
    {"cylinder on A4, strips",
     WideCylinder,
     210,
     297,
     TLayoutKind::Pieces,
     2,
     0,
     {{"drum", 2}},
     nullptr,
     nullptr},
    {"cylinder on A4, tiles",
     WideCylinder,
     210,
     297,
     TLayoutKind::Tiles,
     0,
     2,
     {},
     nullptr,
     nullptr},
    {"giant in pieces",
     Giant,
     210,
     297,
     TLayoutKind::Pieces,
     0,
     0,
     {},
     "section 'giant': even in 12 pieces",
     "--layout tiles"},
};

void PrintTo(const TCase& c, std::ostream* out) {
    *out << c.name;
}

TClubSheets plan(const TClubJob& job, const TCase& c) {
    TClubSheetsRequest request{
        c.widthMm, c.heightMm, ClubMarginMm, c.heightMm == 0, {c.kind, 10, 10}, "a4", {}};
    return PlanClubJob(job, request);
}

// The outline under `m` as a polygon.
std::vector<TPointMm> placed(const TPathMm& outline, const TTransformMm& m) {
    return Flattened(Transformed(outline, m), 0.05);
}

class Oversize : public testing::TestWithParam<TCase> {};

TEST_P(Oversize, PlacesEveryTemplateOnce) {
    const TCase& c = GetParam();
    const TClubJob job = ClubJobOf(ParseClub(c.club, "club.json"));
    if (c.error) {
        try {
            plan(job, c);
            FAIL() << "planned";
        } catch (const TFailure& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.error), std::string::npos)
                << failure.what();
            ASSERT_TRUE(failure.hint());
            EXPECT_NE(failure.hint()->find(c.hint), std::string::npos) << *failure.hint();
        }
        return;
    }
    const TClubSheets sheets = plan(job, c);
    EXPECT_EQ(sheets.packing.sheets.size(), static_cast<std::size_t>(c.sheets));
    std::size_t tilePages = 0;
    for (const TClubTiles& t : sheets.tiles) {
        tilePages += t.plan.pages.size();
    }
    EXPECT_EQ(tilePages, c.tilePages);
    EXPECT_EQ(sheets.pageCount(), sheets.packing.sheets.size() + tilePages);

    // Each section's copies: whole once, or each of its pieces once.
    std::map<std::pair<std::size_t, int>, std::vector<int>> seen; // (section, copy) → pieces
    const double width = c.widthMm - 2 * ClubMarginMm;
    for (const auto& sheet : sheets.packing.sheets) {
        std::vector<std::vector<TPointMm>> polygons;
        for (const TPlacement& p : sheet) {
            const TClubTemplate& t = sheets.templates.at(p.item);
            seen[{t.section, t.copy}].push_back(t.piece ? t.piece->index : 0);
            if (t.piece) {
                EXPECT_EQ(c.cut.at(*t.sectionName), t.piece->count) << *t.sectionName;
            }
            polygons.push_back(placed(t.shape->outline(), p.transform));
            for (TPointMm q : polygons.back()) {
                EXPECT_GE(q.x, -0.01);
                EXPECT_LE(q.x, width + 0.01);
                EXPECT_GE(q.y, -0.01);
                if (c.heightMm > 0) {
                    EXPECT_LE(q.y, c.heightMm - 2 * ClubMarginMm + 0.01);
                }
            }
        }
        for (std::size_t i = 0; i < polygons.size(); ++i) {
            for (std::size_t j = i + 1; j < polygons.size(); ++j) {
                EXPECT_GE(PolygonDistance(polygons[i], polygons[j]), 5 - 0.05);
            }
        }
    }
    for (const TClubTiles& t : sheets.tiles) {
        const TClubTemplate& tiled = sheets.templates.at(t.item);
        seen[{tiled.section, tiled.copy}].push_back(0);
        // Every point of the outline lies inside some page's window.
        for (TPointMm q : Flattened(tiled.shape->outline(), 0.05)) {
            bool covered = false;
            for (const TTilePage& page : t.plan.pages) {
                const TPointMm onPage = page.transform(q);
                covered =
                    covered ||
                    (onPage.x >= page.window.left - 1e-6 && onPage.x <= page.window.right + 1e-6 &&
                     onPage.y >= page.window.top - 1e-6 && onPage.y <= page.window.bottom + 1e-6);
            }
            EXPECT_TRUE(covered) << q.x << ", " << q.y;
        }
    }
    for (std::size_t s = 0; s < job.club.sections.size(); ++s) {
        const TClubSection& section = job.club.sections[s];
        const auto cut = c.cut.find(section.name);
        for (int copy = 1; copy <= section.copies; ++copy) {
            std::vector<int> expected{0};
            if (cut != c.cut.end()) {
                expected.clear();
                for (int k = 1; k <= cut->second; ++k) {
                    expected.push_back(k);
                }
            }
            std::vector<int> got = seen[{s, copy}];
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << section.name << " copy " << copy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Oversize, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// The pieces of a template, taken back to the section's millimetres, cover it: every point
// of the whole template lies in one piece (or on a cut between two), and the pieces' tabs
// stay outside the template's other pieces only where they are glued.
TEST(ClubPieces, PiecesCoverTheirTemplate) {
    for (const char* text : {BodyClub, WideCylinder}) {
        const TClubJob job = ClubJobOf(ParseClub(text, "club.json"));
        const TClubTemplate& whole = job.templates.back();
        const TTemplate& s = whole.shape;
        for (int count : {2, 3, 5}) {
            const std::vector<TClubTemplate> pieces = ClubPieces(whole, count, 10);
            ASSERT_EQ(pieces.size(), static_cast<std::size_t>(count));
            for (int i = 1; i < 40; ++i) {
                for (int j = 1; j < 20; ++j) {
                    TPointMm p;
                    if (s.kind == TTemplateKind::Rectangle) {
                        p = {s.widthMm * i / 40, s.heightMm * j / 20};
                    } else {
                        const double a = -s.sector.halfAngle + 2 * s.sector.halfAngle * i / 40;
                        const double r = s.sector.innerRadius +
                                         (s.sector.outerRadius - s.sector.innerRadius) * j / 20;
                        p = {r * std::sin(a), r * std::cos(a)};
                    }
                    int inside = 0;
                    for (const TClubTemplate& piece : pieces) {
                        inside += Contains(piece.shape->outline(), piece.fromSection(p)) ? 1 : 0;
                    }
                    // A point under a tab lies on two pieces: the tab and the piece it goes
                    // under.
                    EXPECT_GE(inside, 1) << count << " pieces, point " << i << ", " << j;
                    EXPECT_LE(inside, 2);
                }
            }
            for (const TClubTemplate& piece : pieces) {
                EXPECT_EQ(piece.label.at(3), "piece " + std::to_string(piece.piece->index) +
                                                 " of " + std::to_string(count));
                EXPECT_FALSE(piece.shape->fold().segments.empty());
            }
        }
    }
}

// Guides go with the piece they lie on: stripes on a cut are dropped (the cut is the line),
// each notch is on one piece, bands are cut with the piece.
TEST(ClubPieces, GuidesFollowTheirPiece) {
    const TClubJob job = ClubJobOf(ParseClub(BodyClub, "club.json"));
    const TClubTemplate& whole = job.templates.back();
    ASSERT_EQ(whole.shape->guides.stripes.segments.size(), 5u);
    ASSERT_EQ(whole.shape->guides.notches.segments.size(), 6u);
    std::size_t stripes = 0, notches = 0;
    double bandSweep = 0;
    const std::vector<TClubTemplate> pieces = ClubPieces(whole, 3, 10);
    for (const TClubTemplate& piece : pieces) {
        stripes += piece.shape->guides.stripes.segments.size();
        notches += piece.shape->guides.notches.segments.size();
        for (const TSegmentMm& band : piece.shape->guides.bands.segments) {
            bandSweep += std::fabs(std::get<TArcMm>(band).sweep);
        }
        // In the piece's own millimetres every guide lies inside its outline.
        for (const TPathMm* guides : {&piece.shape->guides.stripes, &piece.shape->guides.bands}) {
            for (const TSegmentMm& segment : guides->segments) {
                const TPathMm one{{segment}};
                for (TPointMm q : Flattened(one, 0.1)) {
                    const double r = std::hypot(q.x, q.y);
                    EXPECT_LE(std::fabs(std::atan2(q.x, q.y)), piece.shape->sector.halfAngle + 1e-9);
                    EXPECT_GE(r, piece.shape->sector.innerRadius - 1e-6);
                    EXPECT_LE(r, piece.shape->sector.outerRadius + 1e-6);
                }
            }
        }
    }
    // Six stripes in three pieces: the stripes at a third and two thirds are the cuts.
    EXPECT_EQ(stripes, 3u);
    EXPECT_EQ(notches, 6u);
    EXPECT_NEAR(bandSweep, 2 * whole.shape->sector.halfAngle, 1e-9);
}

// Records the pages drawn: their size and each stroke.
class TRecording : public TPageSurface {
  public:
    struct TPage {
        double width = 0, height = 0;
        std::vector<std::pair<TPathMm, TPenMm>> strokes;
        std::vector<std::string> texts;
        std::vector<TPointMm> anchors; ///< each text's
    };
    std::vector<TPage> pages;
    void BeginPage(double w, double h) override { pages.push_back({w, h, {}, {}, {}}); }
    void Stroke(const TPathMm& path, const TPenMm& pen) override {
        pages.back().strokes.emplace_back(path, pen);
    }
    void Fill(const TPathMm&, Color, TRole) override {}
    void Text(const TTextMm& text) override {
        pages.back().texts.push_back(text.text);
        pages.back().anchors.push_back(text.at);
    }
    void EndPage() override {}
};

// Tile pages follow the packed sheets, as large as they are, each with the template's guides
// and fold line inside its window, and a label naming the club, the section and the copy.
TEST(ClubTiles, DrawnAfterTheSheetsWithGuidesInsideTheWindow) {
    const TClubJob job = ClubJobOf(ParseClub(BodyClub, "club.json"));
    const TClubSheets sheets = plan(job, Cases[1]);
    TRecording surface;
    DrawClubSheets(surface, job.templates, sheets);
    ASSERT_EQ(surface.pages.size(), sheets.pageCount());
    std::size_t page = sheets.packing.sheets.size();
    for (const TClubTiles& tiles : sheets.tiles) {
        const TClubTemplate& t = sheets.templates.at(tiles.item);
        for (const TTilePage& tile : tiles.plan.pages) {
            const TRecording::TPage& drawn = surface.pages.at(page++);
            EXPECT_EQ(drawn.width, 210);
            EXPECT_EQ(drawn.height, 297);
            int guides = 0;
            for (const auto& [path, pen] : drawn.strokes) {
                if (pen.role != TRole::Guide && pen.role != TRole::Fold) {
                    continue;
                }
                ++guides;
                for (TPointMm q : Flattened(path, 0.05)) {
                    EXPECT_GE(q.x, tile.window.left - 1e-6);
                    EXPECT_LE(q.x, tile.window.right + 1e-6);
                    EXPECT_GE(q.y, tile.window.top - 1e-6);
                    EXPECT_LE(q.y, tile.window.bottom + 1e-6);
                }
            }
            EXPECT_GT(guides, 0);
            const std::string names =
                "Body club \xC2\xB7 body \xC2\xB7 copy " + std::to_string(t.copy) + " of 2";
            EXPECT_NE(std::find(drawn.texts.begin(), drawn.texts.end(), names), drawn.texts.end());
        }
    }
}

// Tile pages carry the 100 mm rulers unless the layout leaves them out, as one section's do.
TEST(ClubTiles, RulersFollowTheLayout) {
    const TClubJob job = ClubJobOf(ParseClub(BodyClub, "club.json"));
    for (const bool rulers : {true, false}) {
        SCOPED_TRACE(rulers ? "rulers" : "no rulers");
        TClubSheetsRequest request{
            210, 297, ClubMarginMm, false, {TLayoutKind::Tiles, 10, 10, rulers}, "the", {}};
        const TClubSheets sheets = PlanClubJob(job, request);
        ASSERT_FALSE(sheets.tiles.empty());
        TRecording surface;
        DrawClubSheets(surface, job.templates, sheets);
        for (std::size_t page = sheets.packing.sheets.size(); page < surface.pages.size(); ++page) {
            const auto& texts = surface.pages[page].texts;
            EXPECT_EQ(std::find(texts.begin(), texts.end(), "100") != texts.end(), rulers);
        }
    }
}

// A print on a calibrated printer states the factors on every page: on a packed sheet in its
// footer below the templates, on a tile page after its label.
TEST(ClubSheets, PagesStateThePrintersCorrection) {
    const TClubJob job = ClubJobOf(ParseClub(BodyClub, "club.json"));
    const std::string note = "drawn at x 0.99404 \xC3\x97 y 1.00604";
    TClubSheetsRequest request{210,   297, ClubMarginMm, false, {TLayoutKind::Tiles, 10, 10},
                               "the", {}};
    const TClubSheets plain = PlanClubJob(job, request);
    EXPECT_TRUE(plain.note.empty());
    request.correction = {0.99404, 1.00604};
    const TClubSheets sheets = PlanClubJob(job, request);
    EXPECT_EQ(sheets.note, note);
    ASSERT_EQ(sheets.pageCount(), plain.pageCount());
    TRecording surface;
    DrawClubSheets(surface, job.templates, sheets);
    const double footer = 297 - ClubMarginMm - sheets.footerMm;
    for (std::size_t page = 0; page < surface.pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const auto& texts = surface.pages[page].texts;
        if (page < sheets.packing.sheets.size()) {
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                    [&](const std::string& t) { return t.ends_with(note); }),
                      1);
            for (const auto& [path, pen] : surface.pages[page].strokes) {
                if (pen.role != TRole::Mark) {
                    EXPECT_LE(Bounds(path).bottom, footer + 1e-9);
                }
            }
        } else {
            const bool stated = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
                return t.starts_with("Body club") && t.ends_with(" \xC2\xB7 " + note);
            });
            EXPECT_TRUE(stated);
        }
    }
}

// Every page proves its scale and says where it lies in the stack: a ruler of whole
// centimetres (100 mm where the page has room), "sheet K of N" counted over packed sheets and
// tile pages alike, and the instruction to print at 100 %. Left out, the marks take the
// rulers and the templates' labels, never the sheet's own line.
TEST(ClubSheets, EverySheetProvesItsScale) {
    const TClubJob job = ClubJobOf(ParseClub(BodyClub, "club.json"));
    struct TCase {
        const char* label;
        double width, height;
        TMarksPlacement marks;
        int rulerMm; // on packed sheets
    };
    for (const TCase& c : {TCase{"A4 outside", 210, 297, TMarksPlacement::Outside, 100},
                           TCase{"A4 inside", 210, 297, TMarksPlacement::Inside, 100},
                           TCase{"A4 none", 210, 297, TMarksPlacement::None, 0},
                           TCase{"narrow page", 120, 400, TMarksPlacement::Outside, 90}}) {
        SCOPED_TRACE(c.label);
        TClubSheetsRequest request{
            c.width, c.height, ClubMarginMm, false, {TLayoutKind::Tiles, 10, 10, true, c.marks},
            "the",   {}};
        const TClubSheets sheets = PlanClubJob(job, request);
        TRecording surface;
        DrawClubSheets(surface, job.templates, sheets);
        ASSERT_EQ(surface.pages.size(), sheets.pageCount());
        const std::size_t count = surface.pages.size();
        for (std::size_t page = 0; page < count; ++page) {
            SCOPED_TRACE("page " + std::to_string(page + 1));
            const auto& drawn = surface.pages[page];
            const std::string line = "sheet " + std::to_string(page + 1) + " of " +
                                     std::to_string(count) +
                                     " \xC2\xB7 print at 100 % (actual size)";
            EXPECT_EQ(std::count(drawn.texts.begin(), drawn.texts.end(), line), 1);
            if (page >= sheets.packing.sheets.size()) {
                continue; // tile pages: their rulers follow the layout, as one section's do
            }
            // The ruler: its scale line the first stroke of a mark path, as long as asked.
            double longest = 0;
            for (const auto& [path, pen] : drawn.strokes) {
                if (pen.role == TRole::Mark && !path.segments.empty()) {
                    const auto& first = std::get<TLineMm>(path.segments.front());
                    longest = std::max(longest, first.to.x - first.from.x);
                    EXPECT_LE(Bounds(path).right, c.width - ClubMarginMm + 1e-9);
                    EXPECT_LE(Bounds(path).bottom, c.height - ClubMarginMm + 1e-9);
                }
            }
            EXPECT_DOUBLE_EQ(longest, c.rulerMm);
            // A template's label names the club; none when the marks are left out.
            const bool labels = std::any_of(drawn.texts.begin(), drawn.texts.end(),
                                            [](const std::string& t) { return t == "Body club"; });
            EXPECT_EQ(labels, c.marks != TMarksPlacement::None);
            // Off the templates, a label's block lies beside its template with a leader line
            // to its edge; inside, on it.
            int off = 0, on = 0, leaders = 0;
            for (const auto& [path, pen] : drawn.strokes) {
                leaders += pen.role == TRole::Label ? 1 : 0;
            }
            for (std::size_t k = 0; k < drawn.texts.size(); ++k) {
                if (drawn.texts[k] != "Body club") {
                    continue;
                }
                bool inside = false;
                for (const TPlacement& placement : sheets.packing.sheets[page]) {
                    const TPathMm outline =
                        Transformed(sheets.templates.at(placement.item).shape->outline(),
                                    sheets.PageTransform(placement));
                    inside = inside || Contains(outline, drawn.anchors[k]);
                }
                (inside ? on : off) += 1;
            }
            if (c.marks == TMarksPlacement::Inside) {
                EXPECT_EQ(off, 0);
                EXPECT_EQ(leaders, 0);
            }
            if (c.marks == TMarksPlacement::Outside && page == 0) {
                EXPECT_GT(off, 0);
            }
        }
    }
}

} // namespace
} // namespace clubdeco::club
