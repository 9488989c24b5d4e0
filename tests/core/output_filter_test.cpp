// The output filter: cut lines alone, and pages mirrored with their text still readable.
#include "core/output_filter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace clubdeco {
namespace {

constexpr double Pi = std::numbers::pi;

// What reaches the surface behind the filter.
struct TRecorder : TPageSurface {
    // One entry per call, in order of arrival. The paths of Stroke and Fill share one list, so an
    // index into it counts both.
    std::vector<std::string> calls;
    std::vector<TPathMm> paths;
    std::vector<TTextMm> texts;
    void BeginPage(double w, double h) override {
        // Cut to whole numbers, since to_string would give a double six decimals: 210 by 297 reads
        // "page 210x297".
        calls.push_back("page " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
    }
    void Stroke(const TPathMm& path, const TPenMm& pen) override {
        calls.push_back("stroke " + std::to_string(int(pen.role)));
        paths.push_back(path);
    }
    void Fill(const TPathMm& path, Color, TRole role) override {
        calls.push_back("fill " + std::to_string(int(role)));
        paths.push_back(path);
    }
    void Text(const TTextMm& text) override {
        calls.push_back("text " + std::to_string(int(text.role)));
        texts.push_back(text);
    }
    void EndPage() override { calls.push_back("end"); }
};

const TPathMm Line{{TLineMm{{0, 0}, {10, 0}}}};

TEST(OutputFilter, CutOnlyPassesTheCutRoleAloneAndNoText) {
    TRecorder out;
    TOutputFilter filter(out, {true, false, nullptr});
    filter.BeginPage(210, 297);
    // The text with the Cut role is sent too: it must be stopped for being text, not for its role.
    for (const TRole role : {TRole::Cut, TRole::Fold, TRole::Guide, TRole::Mark, TRole::Label}) {
        filter.Stroke(Line, {Black, 0.2, {}, role});
        filter.Fill(Line, Black, role);
        TTextMm text;
        text.role = role;
        filter.Text(text);
    }
    filter.EndPage();
    const std::string cut = std::to_string(int(TRole::Cut));
    // Comparing the whole list checks order and absence at once: the page's begin and end still
    // get through, and nothing beyond the two cut calls does.
    EXPECT_EQ(out.calls,
              (std::vector<std::string>{"page 210x297", "stroke " + cut, "fill " + cut, "end"}));
}

TEST(OutputFilter, WithoutOptionsEverythingPassesUnchanged) {
    TRecorder out;
    TOutputFilter filter(out, {});
    filter.BeginPage(100, 50);
    // On a page 100 wide, mirroring would move this centre to x = 80 and the text below to x = 97,
    // so unchanged coordinates show that none took place.
    filter.Stroke({{TArcMm{{20, 30}, 10, 0.5, 1}}}, {Black, 0.2, {}, TRole::Guide});
    TTextMm text;
    text.at = {3, 4};
    text.angle = 0.3;
    filter.Text(text);
    filter.EndPage();
    ASSERT_EQ(out.paths.size(), 1u);
    const auto& arc = std::get<TArcMm>(out.paths[0].segments[0]);
    EXPECT_EQ(arc.centre, (TPointMm{20, 30}));
    // Compared exactly, not within a tolerance: the angles must be handed on without any
    // arithmetic.
    EXPECT_EQ(arc.startAngle, 0.5);
    EXPECT_EQ(arc.sweep, 1);
    ASSERT_EQ(out.texts.size(), 1u);
    EXPECT_EQ(out.texts[0].at, (TPointMm{3, 4}));
    EXPECT_EQ(out.texts[0].angle, 0.3);
}

// The tolerance absorbs the rounding of the sines, cosines and subtractions on both sides.
void expectNear(TPointMm a, TPointMm b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
}

TEST(OutputFilter, MirrorTakesEachPageLeftToRightAboutItsMiddle) {
    TRecorder out;
    TOutputFilter filter(out, {false, true, nullptr});
    // A line, a quarter turn, an arc with a negative sweep and a full circle, so that both turning
    // directions and coinciding ends are covered.
    const TPathMm drawn{{TLineMm{{10, 5}, {30, 25}}, TArcMm{{20, 30}, 10, 0, Pi / 2},
                         TArcMm{{60, 40}, 5, 1, -2.5}, TArcMm{{70, 40}, 3, 0, 2 * Pi}}};
    // Each page about its own width.
    for (const double width : {100.0, 150.0}) {
        // The same filter serves both pages, so a width kept from the first would show on the
        // second: x = 30 goes to 70 on the page 100 wide and to 120 on the one 150 wide.
        filter.BeginPage(width, 200);
        filter.Stroke(drawn, {});
        filter.EndPage();
    }
    ASSERT_EQ(out.paths.size(), 2u);
    for (const double width : {100.0, 150.0}) {
        const TPathMm& mirrored = out.paths[width == 100 ? 0 : 1];
        const auto m = [width](TPointMm p) { return TPointMm{width - p.x, p.y}; };
        const auto& line = std::get<TLineMm>(mirrored.segments[0]);
        expectNear(line.from, m({10, 5}));
        expectNear(line.to, m({30, 25}));
        for (std::size_t i = 1; i < drawn.segments.size(); ++i) {
            const auto& before = std::get<TArcMm>(drawn.segments[i]);
            const auto& after = std::get<TArcMm>(mirrored.segments[i]);
            expectNear(after.centre, m(before.centre));
            EXPECT_EQ(after.radius, before.radius);
            // The same ends in the same order: the sweep turns the other way.
            expectNear(after.start(), m(before.start()));
            expectNear(after.end(), m(before.end()));
            EXPECT_DOUBLE_EQ(after.sweep, -before.sweep);
            // A point inside the arc tells the direction where the ends cannot: a full circle
            // starts and ends at one point. Halfway round would not do either, as both directions
            // meet there; a third of the way they are apart.
            expectNear(after.pointAt(after.startAngle + after.sweep / 3),
                       m(before.pointAt(before.startAngle + before.sweep / 3)));
        }
    }
}

// The corners of a text's box of `length` along its baseline and its height up from it.
std::vector<TPointMm> corners(const TTextMm& t, double length) {
    // Page y grows downwards, hence the minus signs: at angle 0 the text runs to the right and up
    // is (0, -1), at Pi / 2 it runs up the page and its up points left.
    const TPointMm along{std::cos(t.angle), -std::sin(t.angle)};
    const TPointMm up{-std::sin(t.angle), -std::cos(t.angle)};
    // How far the anchor lies along the baseline from the text's start: for a length of 25 it is
    // 0, 12.5 or 25.
    const double back = t.anchor == TTextMm::Anchor::Start    ? 0
                        : t.anchor == TTextMm::Anchor::Middle ? length / 2
                                                              : length;
    const TPointMm s{t.at.x - back * along.x, t.at.y - back * along.y};
    const TPointMm e{s.x + length * along.x, s.y + length * along.y};
    const double h = t.heightMm;
    // Baseline start, baseline end, then the corners above them; the index table in the test below
    // relies on this order.
    return {s, e, {s.x + h * up.x, s.y + h * up.y}, {e.x + h * up.x, e.y + h * up.y}};
}

struct TTextCase {
    const char* name;
    TTextMm::Anchor anchor;
    double angle;
};

class MirroredText : public ::testing::TestWithParam<TTextCase> {};

// A mirrored text covers the mirror image of its box, and reads left to right within it.
TEST_P(MirroredText, CoversTheMirroredBoxAndStillReads) {
    TTextMm text;
    text.at = {40, 70};
    text.heightMm = 3;
    text.anchor = GetParam().anchor;
    text.angle = GetParam().angle;
    TRecorder out;
    TOutputFilter filter(out, {false, true, nullptr});
    // Mirroring needs the page's width, so the page is begun before the text is sent.
    filter.BeginPage(200, 100);
    filter.Text(text);
    ASSERT_EQ(out.texts.size(), 1u);
    const TTextMm& mirrored = out.texts[0];
    // Any length will do as long as both boxes use it. Level text starting at x = 40 covers 40 to
    // 65, so its mirrored box must cover 135 to 160.
    const double length = 25;
    std::vector<TPointMm> expected;
    for (const TPointMm p : corners(text, length)) {
        expected.push_back({200 - p.x, p.y});
    }
    const std::vector<TPointMm> got = corners(mirrored, length);
    // The baseline's ends swap: what started on the left ends there now.
    const std::size_t order[] = {1, 0, 3, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        expectNear(got[i], expected[order[i]]);
    }
    // Horizontal text stays horizontal and upright.
    if (text.angle == 0) {
        // An angle negated to -0 passes as well, since it compares equal to 0.
        EXPECT_EQ(mirrored.angle, 0);
    }
}

// The sloped cases catch an angle left as it was: for the box to match, 0.7 has to come out as
// -0.7, which the level cases cannot show.
INSTANTIATE_TEST_SUITE_P(Anchors, MirroredText,
                         ::testing::Values(TTextCase{"StartLevel", TTextMm::Anchor::Start, 0},
                                           TTextCase{"MiddleLevel", TTextMm::Anchor::Middle, 0},
                                           TTextCase{"EndLevel", TTextMm::Anchor::End, 0},
                                           TTextCase{"StartUp", TTextMm::Anchor::Start, Pi / 2},
                                           TTextCase{"MiddleSloped", TTextMm::Anchor::Middle, 0.7},
                                           TTextCase{"EndSlopedDown", TTextMm::Anchor::End, -1.2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace clubdeco
