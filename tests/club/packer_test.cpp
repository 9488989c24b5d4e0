// The packer as a table of cases: templates and paper → sheets, every template inside its
// sheet and at least the gap from every other, checked on the true outlines.
#include "club/packer.h"
#include "club/section.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "layout/template.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace clubdeco::club {
namespace {

constexpr double Pi = std::numbers::pi;

struct TPacked {
    TTemplate shape;
    TPathMm outline;
};

TPacked templateOf(const char* d1, const char* d2, const char* dist, double tabMm = 0) {
    const TTemplate shape =
        TemplateOf(ComputeEntries({d1, d2, dist, "0"}, ".", true), 0, 0, false, tabMm);
    return {shape, shape.outline()};
}

// Whether a page point lies inside a placed template, from the template's own definition.
bool insideTemplate(TPointMm page, const TPacked& t, const TTransformMm& m) {
    // The inverse of a rotation followed by a translation.
    const double x = page.x - m.e, y = page.y - m.f;
    const TPointMm p{m.a * x + m.b * y, m.c * x + m.d * y};
    if (t.shape.kind == TTemplateKind::Rectangle) {
        return p.x > 0 && p.x < t.shape.widthMm && p.y > 0 && p.y < t.shape.heightMm;
    }
    const double r = std::hypot(p.x, p.y);
    return r > t.shape.sector.innerRadius && r < t.shape.sector.outerRadius &&
           std::fabs(std::atan2(p.x, p.y)) < t.shape.sector.halfAngle;
}

double distanceToSegment(TPointMm p, const TSegmentMm& segment) {
    if (const auto* line = std::get_if<TLineMm>(&segment)) {
        const double dx = line->to.x - line->from.x, dy = line->to.y - line->from.y;
        const double l2 = dx * dx + dy * dy;
        const double t =
            l2 > 0
                ? std::clamp(((p.x - line->from.x) * dx + (p.y - line->from.y) * dy) / l2, 0.0, 1.0)
                : 0;
        return std::hypot(p.x - line->from.x - t * dx, p.y - line->from.y - t * dy);
    }
    const auto& arc = std::get<TArcMm>(segment);
    // Within the arc's span the nearest point is on the ray from the centre; else an end.
    const double angle = std::atan2(-(p.y - arc.centre.y), p.x - arc.centre.x);
    const double from = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
    double offset = std::fmod(angle - from, 2 * Pi);
    if (offset < 0) {
        offset += 2 * Pi;
    }
    if (offset <= std::fabs(arc.sweep)) {
        return std::fabs(std::hypot(p.x - arc.centre.x, p.y - arc.centre.y) - arc.radius);
    }
    const TPointMm a = arc.start(), b = arc.end();
    return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

// Points every `step` mm along the path.
std::vector<TPointMm> samples(const TPathMm& path, double step) {
    std::vector<TPointMm> out;
    for (const TSegmentMm& segment : path.segments) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            const double length = std::hypot(line->to.x - line->from.x, line->to.y - line->from.y);
            const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
            for (int i = 0; i <= n; ++i) {
                out.push_back({line->from.x + (line->to.x - line->from.x) * i / n,
                               line->from.y + (line->to.y - line->from.y) * i / n});
            }
            continue;
        }
        const auto& arc = std::get<TArcMm>(segment);
        const int n =
            std::max(1, static_cast<int>(std::ceil(std::fabs(arc.sweep) * arc.radius / step)));
        for (int i = 0; i <= n; ++i) {
            out.push_back(arc.pointAt(arc.startAngle + arc.sweep * i / n));
        }
    }
    return out;
}

// The least distance from the sampled outline `a` to the true outline `b`; sampled every
// 0.01 mm, it is at most 0.005 mm above the true distance.
double leastDistance(const TPathMm& a, const TPathMm& b) {
    double least = std::numeric_limits<double>::infinity();
    const TBoxMm boxB = Bounds(b);
    for (TPointMm p : samples(a, 0.01)) {
        // Far from b's box, no point needs the exact distance.
        const double dx = std::max({0.0, boxB.left - p.x, p.x - boxB.right});
        const double dy = std::max({0.0, boxB.top - p.y, p.y - boxB.bottom});
        if (std::hypot(dx, dy) >= least) {
            continue;
        }
        for (const TSegmentMm& segment : b.segments) {
            least = std::min(least, distanceToSegment(p, segment));
        }
    }
    return least;
}

struct TPackCase {
    const char* name;
    std::vector<std::pair<TPacked, int>> templates; // and copies
    double widthMm, heightMm;
    std::size_t sheets;
};

// A real club (about 52 cm long): a 2.6 cm handle, a neck widening to 4 cm, the upper body
// to 8.6 cm and the lower body back to 6.4 cm.
const TPacked Handle = templateOf("2.6", "2.6", "14");
const TPacked Neck = templateOf("2.6", "4", "8");
const TPacked UpperBody = templateOf("4", "8.6", "17");
const TPacked LowerBody = templateOf("6.4", "8.6", "9");
const TPacked Default = templateOf("4.385", "5.97", "4");
constexpr double A4W = 190, A4H = 277; // A4 inside 10 mm margins
constexpr double A3W = 277, A3H = 400;
constexpr double Roll = std::numeric_limits<double>::infinity();

class Packer : public testing::TestWithParam<TPackCase> {};

// Every template once, inside its sheet, at true size, at least the gap from every other and
// neither inside another.
void expectValidPacking(const TPacking& packing, const std::vector<const TPacked*>& items,
                        double widthMm, double heightMm) {
    std::vector<int> seen(items.size(), 0);
    for (const auto& sheet : packing.sheets) {
        std::vector<TPathMm> placed;
        for (const TPlacement& p : sheet) {
            ++seen.at(p.item);
            // Rotation and translation only: true size.
            EXPECT_NEAR(p.transform.a * p.transform.d - p.transform.b * p.transform.c, 1, 1e-12);
            placed.push_back(Transformed(items[p.item]->outline, p.transform));
            const TBoxMm box = Bounds(placed.back());
            EXPECT_GE(box.left, -1e-9);
            EXPECT_GE(box.top, -1e-9);
            EXPECT_LE(box.right, widthMm + 1e-9);
            EXPECT_LE(box.bottom, heightMm + 1e-9);
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                EXPECT_GE(leastDistance(placed[i], placed[j]), 5.005) << i << " " << j;
                // Neither inside the other: a point of each lies outside the other.
                const TPointMm pi = samples(placed[i], 1).front(),
                               pj = samples(placed[j], 1).front();
                EXPECT_FALSE(insideTemplate(pi, *items[sheet[j].item], sheet[j].transform));
                EXPECT_FALSE(insideTemplate(pj, *items[sheet[i].item], sheet[i].transform));
            }
        }
    }
    for (int count : seen) {
        EXPECT_EQ(count, 1); // every template once
    }
}

bool samePlacements(const TPacking& a, const TPacking& b) {
    if (a.sheets.size() != b.sheets.size()) {
        return false;
    }
    for (std::size_t s = 0; s < a.sheets.size(); ++s) {
        if (a.sheets[s].size() != b.sheets[s].size()) {
            return false;
        }
        for (std::size_t k = 0; k < a.sheets[s].size(); ++k) {
            const TTransformMm& m = a.sheets[s][k].transform;
            const TTransformMm& n = b.sheets[s][k].transform;
            if (a.sheets[s][k].item != b.sheets[s][k].item || m.a != n.a || m.b != n.b ||
                m.c != n.c || m.d != n.d || m.e != n.e || m.f != n.f) {
                return false;
            }
        }
    }
    return true;
}

// Time enough for every candidate of the search on any machine: its result then depends on
// the seed alone.
constexpr double AmpleSeconds = 600;

TEST_P(Packer, FewestSheetsNoneOverlapping) {
    const TPackCase& row = GetParam();
    std::vector<const TPacked*> items;
    std::vector<TPathMm> outlines;
    for (const auto& [t, copies] : row.templates) {
        for (int k = 0; k < copies; ++k) {
            items.push_back(&t);
            outlines.push_back(t.outline);
        }
    }
    const TPacking packing = PackTemplates(outlines, {row.widthMm, row.heightMm});
    EXPECT_EQ(packing.sheets.size(), row.sheets);
    EXPECT_EQ(packing.search.candidates, 1u); // no search asked for
    expectValidPacking(packing, items, row.widthMm, row.heightMm);

    // The search: never more sheets (nor more roll), every candidate tried, each packing as
    // valid as the first, and the same placements again for the same seed.
    TPackOptions searching{row.widthMm, row.heightMm};
    searching.search = {AmpleSeconds, 5};
    const TPacking searched = PackTemplates(outlines, searching);
    EXPECT_LE(searched.sheets.size(), packing.sheets.size());
    if (!std::isfinite(row.heightMm)) {
        EXPECT_LE(searched.usedLengthMm, packing.usedLengthMm);
    }
    EXPECT_FALSE(searched.search.budgetHit);
    EXPECT_EQ(searched.search.candidates, searched.search.planned);
    expectValidPacking(searched, items, row.widthMm, row.heightMm);
    EXPECT_TRUE(samePlacements(searched, PackTemplates(outlines, searching)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Packer,
    testing::Values(
        // The upper body fills most of a sheet by itself.
        TPackCase{"ClubOnA4", {{Handle, 1}, {Neck, 1}, {UpperBody, 1}}, A4W, A4H, 2},
        TPackCase{"SmallSectionsShareASheet", {{Handle, 1}, {Neck, 1}, {Default, 1}}, A4W, A4H, 1},
        TPackCase{
            "WholeClubOnA4", {{Handle, 1}, {Neck, 1}, {UpperBody, 1}, {LowerBody, 1}}, A4W, A4H, 3},
        // Four side by side in two columns; six need more than an A4's area.
        TPackCase{"FourNecksOnA4", {{Neck, 4}}, A4W, A4H, 1},
        TPackCase{"SixNecksOnA4", {{Neck, 6}}, A4W, A4H, 2},
        // Three whole clubs on A3: their area alone needs more than two sheets.
        TPackCase{"ThreeClubsOnA3",
                  {{Handle, 3}, {Neck, 3}, {UpperBody, 3}, {LowerBody, 3}},
                  A3W,
                  A3H,
                  3},
        TPackCase{"OneSmallOnA4", {{Neck, 1}}, A4W, A4H, 1},
        TPackCase{"RollHoldsAll", {{Handle, 3}, {Neck, 3}, {UpperBody, 3}}, 300, Roll, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackerRoll, UsesLessRollThanTheTemplatesEndToEnd) {
    std::vector<TPathMm> outlines(6, Neck.outline);
    const TPacking packing = PackTemplates(outlines, {300, Roll});
    ASSERT_EQ(packing.sheets.size(), 1u);
    double stacked = 0;
    for (const TPathMm& o : outlines) {
        stacked += std::min(Bounds(o).width(), Bounds(o).height()) + 5;
    }
    EXPECT_GT(packing.usedLengthMm, 0);
    EXPECT_LT(packing.usedLengthMm, stacked);
}

// A search cut short at once keeps the first packing: it is the search's first candidate.
TEST(PackerSearch, ABudgetSpentAtOnceKeepsTheFirstPacking) {
    const std::vector<TPathMm> outlines(12, Neck.outline);
    const TPacking first = PackTemplates(outlines, {A4W, A4H});
    TPackOptions hurried{A4W, A4H};
    hurried.search = {1e-9, 0};
    const TPacking packing = PackTemplates(outlines, hurried);
    EXPECT_TRUE(samePlacements(packing, first));
    EXPECT_TRUE(packing.search.budgetHit);
    EXPECT_EQ(packing.search.candidates, 1u);
    EXPECT_GT(packing.search.planned, 1u);
    EXPECT_EQ(packing.search.chosen, "first");
}

// Whatever the seed, the search keeps every template whole and apart, on no more sheets.
TEST(PackerSearch, EverySeedKeepsTheTemplatesApart) {
    std::vector<const TPacked*> items;
    std::vector<TPathMm> outlines;
    for (const TPacked* t : {&Handle, &Neck, &UpperBody, &LowerBody, &Default}) {
        for (int k = 0; k < 3; ++k) {
            items.push_back(t);
            outlines.push_back(t->outline);
        }
    }
    const std::size_t first = PackTemplates(outlines, {A4W, A4H}).sheets.size();
    for (std::uint64_t seed : {1u, 99u}) {
        TPackOptions options{A4W, A4H};
        options.search = {AmpleSeconds, seed};
        const TPacking packing = PackTemplates(outlines, options);
        EXPECT_LE(packing.sheets.size(), first) << seed;
        EXPECT_EQ(packing.search.candidates, packing.search.planned) << seed;
        expectValidPacking(packing, items, A4W, A4H);
    }
}

// The sheets of a club: the printable area less the footer's strip.
constexpr double ClubA4H = A4H - 8, ClubA3H = A3H - 12;

// Nine slim handles: the first packing takes five A4 sheets, the search four.
TEST(PackerSearch, FindsFewerSheetsThanTheFirstPacking) {
    const TPacked handle = templateOf("2.6", "3", "14");
    const std::vector<TPathMm> outlines(9, handle.outline);
    EXPECT_EQ(PackTemplates(outlines, {A4W, ClubA4H}).sheets.size(), 5u);
    TPackOptions options{A4W, ClubA4H};
    options.search = {AmpleSeconds, 0};
    const TPacking packing = PackTemplates(outlines, options);
    EXPECT_EQ(packing.sheets.size(), 4u);
    EXPECT_EQ(packing.search.chosen, "largest first in pairs");
    expectValidPacking(packing, std::vector<const TPacked*>(9, &handle), A4W, ClubA4H);
}

// Twelve default sectors on A3: two sheets either way, the last one emptier with the copies
// packed as rigid pairs turned 180°, whose members keep the gap as any two templates do.
TEST(PackerSearch, RigidPairsKeepTheirMembersApart) {
    const std::vector<TPathMm> outlines(12, Default.outline);
    TPackOptions options{A3W, ClubA3H};
    options.search = {AmpleSeconds, 0};
    const TPacking packing = PackTemplates(outlines, options);
    EXPECT_EQ(packing.sheets.size(), 2u);
    EXPECT_EQ(packing.search.chosen, "pairs turned 180° as units");
    EXPECT_LT(packing.sheets.back().size(),
              PackTemplates(outlines, {A3W, ClubA3H}).sheets.back().size());
    expectValidPacking(packing, std::vector<const TPacked*>(12, &Default), A3W, ClubA3H);
}

TEST(PackerRoll, TooBigForAnySheetIsRefused) {
    // The body of 5 → 9 cm over 20 cm, about 278 × 213 mm, fits no A4 printable area.
    const std::vector<TPathMm> outlines{templateOf("5", "9", "20").outline};
    EXPECT_THROW(PackTemplates(outlines, {A4W, A4H}), TFailure);
    EXPECT_EQ(PackTemplates(outlines, {A3W, A3H}).sheets.size(), 1u);
}

TEST(PackerRoll, PastItsLimitIsRefusedBeforeAnyPlacement) {
    // One template past the limit: refused at once, naming the count and the limit; not one
    // placement is made (the watch is never told), where packing them would take a minute.
    const std::vector<TPathMm> outlines(MaxRollTemplates + 1, Neck.outline);
    int told = 0;
    TPackWatch watch([&](double) { return ++told > 0; });
    try {
        PackTemplates(outlines, {600, Roll});
        FAIL() << "packed " << outlines.size() << " templates along a roll";
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), "1001 templates to pack along a roll; at most 1000 are "
                                     "packed along one (more would take minutes)");
        EXPECT_TRUE(failure.hint().has_value());
    }
    EXPECT_EQ(told, 0);
}

// A watched packing: the same placements as an unwatched one, its progress rising to the whole,
// and stopped between two placements when the watch says so, on sheets and on a roll, few
// templates and many (a sample per variant first).
struct TWatchCase {
    const char* name;
    std::size_t copies;
    double heightMm;
};

class PackerWatch : public testing::TestWithParam<TWatchCase> {};

TEST_P(PackerWatch, ReportsProgressStopsWhenAskedAndChangesNothing) {
    const TWatchCase& c = GetParam();
    std::vector<TPathMm> outlines(c.copies, Neck.outline);
    outlines.insert(outlines.end(), 3, Handle.outline);
    const TPacking plain = PackTemplates(outlines, {A4W, c.heightMm});

    std::vector<double> told;
    TPacking watched;
    {
        TPackWatch watch([&](double done) {
            told.push_back(done);
            return true;
        });
        watched = PackTemplates(outlines, {A4W, c.heightMm});
    }
    ASSERT_EQ(watched.sheets.size(), plain.sheets.size());
    EXPECT_EQ(watched.usedLengthMm, plain.usedLengthMm);
    for (std::size_t s = 0; s < plain.sheets.size(); ++s) {
        ASSERT_EQ(watched.sheets[s].size(), plain.sheets[s].size());
        for (std::size_t k = 0; k < plain.sheets[s].size(); ++k) {
            EXPECT_EQ(watched.sheets[s][k].item, plain.sheets[s][k].item);
            EXPECT_EQ(watched.sheets[s][k].transform.e, plain.sheets[s][k].transform.e);
            EXPECT_EQ(watched.sheets[s][k].transform.f, plain.sheets[s][k].transform.f);
        }
    }
    ASSERT_GE(told.size(), outlines.size());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GT(told.front(), 0);
    EXPECT_LE(told.back(), 1);

    // Stopped after the fifth placement: no further placement is told.
    int placements = 0;
    TPackWatch stop([&](double) { return ++placements < 5; });
    EXPECT_THROW(PackTemplates(outlines, {A4W, c.heightMm}), TPackingStopped);
    EXPECT_EQ(placements, 5);
}

INSTANTIATE_TEST_SUITE_P(Packer, PackerWatch,
                         testing::Values(TWatchCase{"FewOnSheets", 12, A4H},
                                         TWatchCase{"FewOnARoll", 12, Roll},
                                         TWatchCase{"ManyOnSheets", 210, A4H}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackerWatch, EndsWithItsScopeAndRestoresAnOuterOne) {
    int outer = 0, inner = 0;
    const std::vector<TPathMm> outlines(2, Neck.outline);
    TPackWatch a([&](double) { return ++outer > 0; });
    {
        TPackWatch b([&](double) { return ++inner > 0; });
        PackTemplates(outlines, {A4W, A4H});
    }
    EXPECT_GT(inner, 0);
    EXPECT_EQ(outer, 0);
    PackTemplates(outlines, {A4W, A4H});
    EXPECT_GT(outer, 0);
    EXPECT_EQ(TPackWatch::Current(), &a);
}

TEST(PolygonDistance, MeasuresGapsAndOverlaps) {
    const std::vector<TPointMm> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<TPointMm> right{{15, 0}, {25, 0}, {25, 10}, {15, 10}};
    const std::vector<TPointMm> inner{{2, 2}, {3, 2}, {3, 3}};
    EXPECT_DOUBLE_EQ(PolygonDistance(square, right), 5);
    EXPECT_EQ(PolygonDistance(square, inner), 0);
    EXPECT_EQ(PolygonDistance(inner, square), 0);
}

TEST(Flattened, StaysWithinItsToleranceOfTheArc) {
    const TPathMm outline = UpperBody.outline;
    for (TPointMm p : Flattened(outline, 0.02)) {
        double least = std::numeric_limits<double>::infinity();
        for (const TSegmentMm& s : outline.segments) {
            least = std::min(least, distanceToSegment(p, s));
        }
        EXPECT_LT(least, 1e-9); // the vertices are on the outline
    }
}

} // namespace
} // namespace clubdeco::club
