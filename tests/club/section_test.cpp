// A club section computes exactly what `compute` computes for the same entries; a cylinder
// becomes a rectangle; areas and arcs measure the surface covered.
#include "club/club_file.h"
#include "club/section.h"
#include "core/failure.h"
#include "core/number_text.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

namespace clubdeco::club {
namespace {

TClubSection sectionOf(const std::string& members) {
    return ParseClub(R"({"name": "c", "sections": [{"name": "s", )" + members + "}]}", "c.json")
        .sections.at(0);
}

bool sameBits(const TDecoration& a, const TDecoration& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct TSame {
    const char* members; // in the club file
    const char* d1;      // the same entries for compute, with "." as separator
    const char* d2;
    const char* dist;
};

class SameAsCompute : public testing::TestWithParam<TSame> {};

TEST_P(SameAsCompute, FieldForField) {
    const TSame& row = GetParam();
    const TClubSectionResult club = ComputeClubSection(sectionOf(row.members), "c.json");

    TDecoration computed{};
    ComputeInto(computed, {row.d1, row.d2, row.dist, "0"}, ".");
    EXPECT_EQ(club.result.shape, TTemplateKind::Sector);
    EXPECT_TRUE(sameBits(club.result.record, computed));
    EXPECT_EQ(club.entries.d1, row.d1);
    EXPECT_EQ(club.entries.dist, row.dist);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SameAsCompute,
    testing::Values(
        TSame{R"("diameter1": 4.385, "diameter2": 5.97, "distance": 4)", "4.385", "5.97", "4"},
        // More digits than a double holds: the text as written, not a double's shortest text.
        TSame{R"("diameter1": 4.38500000000000000001, "diameter2": 5.97, "distance": 4)",
              "4.38500000000000000001", "5.97", "4"},
        TSame{R"("diameter1": 0, "diameter2": 5, "distance": 10)", "0", "5", "10"},
        TSame{R"("diameter1": 8.6, "diameter2": 6.4, "distance": 9)", "8.6", "6.4", "9"},
        TSame{R"("diameter1": 3e-1, "diameter2": 1E1, "distance": 20.0)", "3e-1", "1E1", "20.0"}));

TEST(ClubSection, CircumferenceIsDividedByPiAtExtendedPrecision) {
    const TClubSectionResult club =
        ComputeClubSection(sectionOf(R"("circumference1": 13.8, "circumference2": 18.75,
                                        "distance": 4)"),
                           "c.json");
    // The diameter entry reads back as exactly circumference / π at extended precision.
    EXPECT_EQ(ReadNumber(club.entries.d1, "."), 13.8L / Pi);
    EXPECT_EQ(ReadNumber(club.entries.d2, "."), 18.75L / Pi);
    // And compute, given those texts, computes the same record.
    TDecoration computed{};
    ComputeInto(computed, {club.entries.d1, club.entries.d2, "4", "0"}, ".");
    EXPECT_TRUE(sameBits(club.result.record, computed));
    EXPECT_NEAR(club.result.innerArcCm, 13.8, 1e-12);
    EXPECT_NEAR(club.result.outerArcCm, 18.75, 1e-12);
}

TEST(ClubSection, ReadsThePointWhateverTheSeparator) {
    SetDecimalSeparator(",");
    const TClubSectionResult club = ComputeClubSection(
        sectionOf(R"("diameter1": 4.385, "diameter2": 5.97, "distance": 4)"), "c.json");
    EXPECT_EQ(club.result.record.R1, 2.1925);
    EXPECT_EQ(DecimalSeparator(), ",");
    SetDecimalSeparator(".");
}

TEST(ClubSection, EqualDiametersUnrollToARectangle) {
    const TClubSectionResult club = ComputeClubSection(
        sectionOf(R"("diameter1": 2.6, "diameter2": 2.6, "distance": 14)"), "c.json");
    EXPECT_EQ(club.result.shape, TTemplateKind::Rectangle);
    EXPECT_DOUBLE_EQ(club.result.widthCm, 2.6 * std::numbers::pi);
    EXPECT_EQ(club.result.record.Dist, 14);
    EXPECT_EQ(club.result.innerArcCm, club.result.widthCm);
    EXPECT_EQ(club.result.outerArcCm, club.result.widthCm);
    EXPECT_DOUBLE_EQ(club.result.areaCm2, 2.6 * std::numbers::pi * 14);
}

TEST(ClubSection, AreaIsTheFrustumsSide) {
    const TClubSectionResult club = ComputeClubSection(
        sectionOf(R"("diameter1": 4, "diameter2": 8.6, "distance": 17)"), "c.json");
    const double pi = std::numbers::pi;
    EXPECT_NEAR(club.result.areaCm2, pi * (2 + 4.3) * 17, 1e-9);
    EXPECT_NEAR(club.result.innerArcCm, pi * 4, 1e-12);
    EXPECT_NEAR(club.result.outerArcCm, pi * 8.6, 1e-12);
    // The sector's own area agrees: half the angle times the difference of the squared radii.
    const TDecoration& d = club.result.record;
    EXPECT_NEAR(d.Alpha * (d.BigR * d.BigR - d.UpDist * d.UpDist), club.result.areaCm2, 1e-9);
}

TEST(ComputeEntries, EqualDiametersFailAsComputeDoesWithoutCylinderOk) {
    try {
        ComputeEntries({"4", "4", "5", "0"}, ".", false);
        FAIL();
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), "Floating point division by zero");
    }
    const TSectionResult cylinder = ComputeEntries({"4", "4", "5", "0"}, ".", true);
    EXPECT_EQ(cylinder.shape, TTemplateKind::Rectangle);
    // Unequal diameters with the option are an ordinary sector.
    EXPECT_EQ(ComputeEntries({"4", "5", "5", "0"}, ".", true).shape, TTemplateKind::Sector);
}

TEST(ComputeEntries, IsCylinderExactlyWhereComputeWouldDivideByZero) {
    struct TCase {
        const char* d1;
        const char* d2;
        const char* separator;
        bool cylinder;
    };
    const TCase cases[] = {
        {"4", "4", ".", true},
        {"4,385", "4,385", ",", true},
        {"4,385", "4.385", ",", false},            // a point under a comma: compute refuses it
        {"4", "4.0000000000000000001", ".", true}, // equal once stored as doubles
        {"4", "4.000001", ".", false},
        {"0", "0", ".", true},      // told as a cylinder without a surface
        {"", "4", ".", false},      // unreadable: compute tells why
        {"4,5", "4,5", ".", false}, // not a number under a point
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(IsCylinder({c.d1, c.d2, "5", "0"}, c.separator), c.cylinder)
            << c.d1 << " / " << c.d2;
        if (c.cylinder && std::string(c.d1) != "0") {
            EXPECT_EQ(ComputeEntries({c.d1, c.d2, "5", "0"}, c.separator, true).shape,
                      TTemplateKind::Rectangle);
        }
    }
}

TEST(ComputeEntries, CylinderNeedsASurface) {
    EXPECT_THROW(ComputeEntries({"0", "0", "5", "0"}, ".", true), TFailure);
    EXPECT_THROW(ComputeEntries({"4", "4", "0", "0"}, ".", true), TFailure);
    EXPECT_THROW(ComputeEntries({"-4", "-4", "5", "0"}, ".", true), TFailure);
}

TEST(ExampleClub, EverySectionComputes) {
    const TClub club = ReadClubFile(CLUBDECO_EXAMPLES "/club.json");
    ASSERT_EQ(club.sections.size(), 4u);
    const TTemplateKind shapes[] = {TTemplateKind::Rectangle, TTemplateKind::Sector,
                                    TTemplateKind::Sector, TTemplateKind::Sector};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(club.sections[i].copies, 3);
        EXPECT_EQ(ComputeClubSection(club.sections[i], club.fileName).result.shape, shapes[i]);
    }
}

} // namespace
} // namespace clubdeco::club
