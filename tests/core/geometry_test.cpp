// Geometry in millimetres: the boxes of arcs whichever quadrants they pass and whichever way
// they run, and transforms (rotations, mirrors) of lines and arcs.
#include "core/geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace clubdeco {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180;

struct TBoundsCase {
    std::string name;
    double startDeg, sweepDeg;
    TBoxMm expected; // of an arc of radius 10 about (100, 50)
};

class ArcBoundsTest : public ::testing::TestWithParam<TBoundsCase> {};

void ExpectBox(const TBoxMm& box, const TBoxMm& expected) {
    ASSERT_FALSE(box.isEmpty);
    EXPECT_NEAR(box.left, expected.left, 1e-9);
    EXPECT_NEAR(box.top, expected.top, 1e-9);
    EXPECT_NEAR(box.right, expected.right, 1e-9);
    EXPECT_NEAR(box.bottom, expected.bottom, 1e-9);
}

// The same arc traced backwards (start at its end, sweep negated) has the same box.
TEST_P(ArcBoundsTest, BothDirections) {
    const TBoundsCase& c = GetParam();
    const TArcMm arc{{100, 50}, 10, c.startDeg * Deg, c.sweepDeg * Deg};
    ExpectBox(Bounds(TSegmentMm{arc}), c.expected);
    const TArcMm reversed{{100, 50}, 10, (c.startDeg + c.sweepDeg) * Deg, -c.sweepDeg * Deg};
    ExpectBox(Bounds(TSegmentMm{reversed}), c.expected);
}

const double s30 = 10 * std::sin(30 * Deg), c30 = 10 * std::cos(30 * Deg);

// Angles count counter-clockwise as seen with y down: 90° is straight up (smaller y).
INSTANTIATE_TEST_SUITE_P(
    Quadrants, ArcBoundsTest,
    ::testing::Values(
        TBoundsCase{"InsideFirstQuadrant", 30, 30, {100 + s30, 50 - c30, 100 + c30, 50 - s30}},
        TBoundsCase{"PassesTop", 60, 60, {100 - s30, 40, 100 + s30, 50 - c30}},
        TBoundsCase{"PassesLeft", 150, 60, {90, 50 - s30, 100 - c30, 50 + s30}},
        TBoundsCase{"PassesBottom", 240, 60, {100 - s30, 50 + c30, 100 + s30, 60}},
        TBoundsCase{"PassesRightAcrossZero", -30, 60, {100 + c30, 50 - s30, 110, 50 + s30}},
        TBoundsCase{"StartAngleBeyondTwoPi", 330 + 360, 60, {100 + c30, 50 - s30, 110, 50 + s30}},
        TBoundsCase{"ThreeQuarters", 0, 270, {90, 40, 110, 60}},
        TBoundsCase{"LowerHalf", 180, 180, {90, 50, 110, 60}},
        TBoundsCase{"WholeCircle", 45, 360, {90, 40, 110, 60}},
        // A sector's outer arc hanging below its apex, as templates draw it.
        TBoundsCase{"HangingBelow",
                    270 - 36,
                    72,
                    {100 - 10 * std::sin(36 * Deg), 50 + 10 * std::cos(36 * Deg),
                     100 + 10 * std::sin(36 * Deg), 60}}),
    [](const auto& info) { return info.param.name; });

TEST(BoundsTest, PathJoinsItsSegments) {
    TPathMm path;
    path.segments.push_back(TLineMm{{-5, 3}, {2, -7}});
    path.segments.push_back(TArcMm{{0, 0}, 4, 0, Pi});
    const TBoxMm box = Bounds(path);
    ExpectBox(box, {-5, -7, 4, 3});
    EXPECT_DOUBLE_EQ(box.width(), 9);
    EXPECT_DOUBLE_EQ(box.height(), 10);
    EXPECT_TRUE(Bounds(TPathMm{}).isEmpty);
    EXPECT_EQ(Bounds(TPathMm{}).width(), 0);
}

struct TTransformCase {
    std::string name;
    TTransformMm t;
};

class TransformTest : public ::testing::TestWithParam<TTransformCase> {};

// Whatever the transform, the image of an arc is the image of its points: start, end and
// points in between map onto the transformed arc, in the same order.
TEST_P(TransformTest, ArcPointsFollowTheTransform) {
    const TTransformMm& t = GetParam().t;
    for (double sweep : {70 * Deg, -130 * Deg, 2 * Pi}) {
        const TArcMm arc{{12, -4}, 7, 20 * Deg, sweep};
        const auto image = std::get<TArcMm>(Transformed(TSegmentMm{arc}, t));
        EXPECT_DOUBLE_EQ(image.radius, arc.radius);
        for (double u : {0.0, 0.25, 0.5, 1.0}) {
            const TPointMm expected = t(arc.pointAt(arc.startAngle + u * arc.sweep));
            const TPointMm got = image.pointAt(image.startAngle + u * image.sweep);
            EXPECT_NEAR(got.x, expected.x, 1e-9) << "sweep " << sweep << " at " << u;
            EXPECT_NEAR(got.y, expected.y, 1e-9) << "sweep " << sweep << " at " << u;
        }
    }
}

TEST_P(TransformTest, LineEndsFollowTheTransform) {
    const TTransformMm& t = GetParam().t;
    const TLineMm line{{1, 2}, {-3, 8}};
    const auto image = std::get<TLineMm>(Transformed(TPathMm{{line}}, t).segments.at(0));
    EXPECT_EQ(image.from, t(line.from));
    EXPECT_EQ(image.to, t(line.to));
}

const TTransformMm MirrorX{-1, 0, 0, 1, 0, 0}; // x → −x
const TTransformMm MirrorY{1, 0, 0, -1, 0, 0}; // y → −y, as CAD draws
const TTransformMm Diagonal{0, 1, 1, 0, 0, 0}; // swaps x and y

INSTANTIATE_TEST_SUITE_P(
    RotationsAndMirrors, TransformTest,
    ::testing::Values(
        TTransformCase{"Identity", {}}, TTransformCase{"Rotate90", TTransformMm::Rotation(Pi / 2)},
        TTransformCase{"Rotate37", TTransformMm::Rotation(37 * Deg)},
        TTransformCase{"RotateMinus150Shifted",
                       TTransformMm::Translation(5, -9).after(TTransformMm::Rotation(-150 * Deg))},
        TTransformCase{"MirrorX", MirrorX}, TTransformCase{"MirrorY", MirrorY},
        TTransformCase{"Diagonal", Diagonal},
        TTransformCase{"MirrorAfterRotation", MirrorY.after(TTransformMm::Rotation(25 * Deg))}),
    [](const auto& info) { return info.param.name; });

TEST(TransformTest, RotationTurnsCounterClockwiseAsSeen) {
    // With y down, a quarter turn counter-clockwise takes "right" to "up" and "down" to "right".
    const TTransformMm quarter = TTransformMm::Rotation(Pi / 2);
    EXPECT_NEAR(quarter({1, 0}).x, 0, 1e-15);
    EXPECT_NEAR(quarter({1, 0}).y, -1, 1e-15);
    EXPECT_NEAR(quarter({0, 1}).x, 1, 1e-15);
    EXPECT_NEAR(quarter({0, 1}).y, 0, 1e-15);
}

TEST(TransformTest, AfterAppliesInnerFirst) {
    const TTransformMm move = TTransformMm::Translation(10, 0);
    const TTransformMm turn = TTransformMm::Rotation(Pi / 2);
    const TPointMm p = turn.after(move)({0, 0}); // moved to (10, 0), then turned to (0, −10)
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -10, 1e-12);
    const TPointMm q = move.after(turn)({0, 0});
    EXPECT_NEAR(q.x, 10, 1e-12);
    EXPECT_NEAR(q.y, 0, 1e-12);
}

} // namespace
} // namespace clubdeco

namespace clubdeco {
namespace {

TEST(TransformTest, InverseUndoesRotationsMirrorsAndShifts) {
    const TTransformMm cases[] = {
        TTransformMm::Translation(5, -9).after(TTransformMm::Rotation(1.234)),
        TTransformMm{1, 0, 0, -1, 3, 4},
        TTransformMm{0, 1, 1, 0, -7, 2},
    };
    for (const TTransformMm& t : cases) {
        for (TPointMm p : {TPointMm{0, 0}, TPointMm{12.5, -3}, TPointMm{-100, 250}}) {
            const TPointMm back = Inverse(t)(t(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
}

} // namespace
} // namespace clubdeco
