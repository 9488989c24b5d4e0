// The fitted profile of a curved part and its bands and gores, checked against shapes whose
// surface is known exactly: a straight cone, a cubic, a club belly, a half ball.
#include "club/club_file.h"
#include "club/club_job.h"
#include "club/profile.h"
#include "club/profile_picture.h"
#include "club/profile_sections.h"
#include "club/section.h"
#include "core/failure.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace clubdeco::club {
namespace {

constexpr double Pi = std::numbers::pi;

// Stations every `step` mm along the axis of r(z), from z = 0 to `length`.
std::vector<TProfileStation> axialStations(const std::function<double(double)>& r, double length,
                                           double step) {
    std::vector<TProfileStation> out{{r(0), {}, {}}};
    for (double z = step; z <= length + 1e-9; z += step) {
        out.push_back({r(z), {}, z});
    }
    return out;
}

TEST(ProfileFit, ReproducesACubicOnUnevenStations) {
    // Not-a-knot ends reproduce any cubic exactly, whatever the spacing.
    auto cubic = [](double s) { return 20 + 0.3 * s - 0.01 * s * s + 0.0002 * s * s * s; };
    const std::vector<double> at = {0, 7, 11, 25, 26, 40};
    std::vector<TProfileStation> stations{{cubic(0), {}, {}}};
    for (std::size_t i = 1; i < at.size(); ++i) {
        // A tape along the surface: the distance must be the arc length, so place the stations
        // by arc length and ask the fit for r(s) directly.
        stations.push_back({cubic(at[i]), at[i] - at[i - 1], {}});
    }
    const TProfile p = TProfile::Fit(stations, "t");
    for (double s = 0; s <= 40; s += 0.7) {
        EXPECT_NEAR(p.radius(s), cubic(s), 1e-9) << s;
        EXPECT_NEAR(p.curvature(s), -0.02 + 0.0012 * s, 1e-9) << s;
    }
}

TEST(ProfileFit, AxialStationsGetTheArcLengthOfTheCurve) {
    // A straight cone given along the axis: the arc length is the slant length exactly.
    const TProfile p = TProfile::Fit({{10, {}, {}}, {16, {}, 40}, {22, {}, 80}}, "t");
    EXPECT_NEAR(p.length(), std::hypot(80, 12), 1e-9);
    EXPECT_NEAR(p.axial(p.length()), 80, 1e-9);
    EXPECT_NEAR(p.overshootMm(), 0, 1e-12);
}

TEST(ProfileBands, AStraightProfileIsOneBandWithTheEntriesOfItsEnds) {
    const TProfile p = TProfile::Fit({{21.925, {}, {}}, {25.8875, 20, {}}, {29.85, 20, {}}}, "t");
    const auto bands = CutBands(p, 0.02, 0, p.length());
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_DOUBLE_EQ(bands[0].radius1, 21.925);
    EXPECT_NEAR(bands[0].radius2, 29.85, 1e-12);
    EXPECT_NEAR(bands[0].distanceMm, 40, 1e-9);
    EXPECT_NEAR(bands[0].maxStrain, 0, 1e-9);
}

// A club belly: narrow neck, wide middle, narrowing again; stations every centimetre.
double belly(double z) {
    return 16 + 18 * std::sin(Pi * z / 260) + 6 * std::sin(Pi * z / 130);
}

int fewestChordChain(const TProfile& p, double strain, double gridMm) {
    // The fewest bands with ends on a grid, by dynamic programming: the greedy cut, free to
    // end anywhere, needs no more.
    const int n = static_cast<int>(std::ceil(p.length() / gridMm));
    auto at = [&](int k) { return std::min(p.length(), k * gridMm); };
    std::vector<int> best(n + 1, 1 << 20);
    best[0] = 0;
    for (int j = 1; j <= n; ++j) {
        for (int i = j - 1; i >= 0; --i) {
            if (BandStrain(p, at(i), at(j)) > strain) {
                break;
            }
            best[j] = std::min(best[j], best[i] + 1);
        }
    }
    return best[n];
}

TEST(ProfileBands, AClubBellyInTheFewestBandsWithinTheStrain) {
    const TProfile p = TProfile::Fit(axialStations(belly, 200, 10), "t");
    EXPECT_LT(p.overshootMm(), 0.1);
    const auto bands = CutBands(p, 0.02, 0, p.length());
    ASSERT_GT(bands.size(), 1u);
    EXPECT_DOUBLE_EQ(bands.front().fromS, 0);
    EXPECT_DOUBLE_EQ(bands.back().toS, p.length());
    for (std::size_t k = 0; k < bands.size(); ++k) {
        const TProfileBand& b = bands[k];
        if (k > 0) {
            EXPECT_EQ(b.fromS, bands[k - 1].toS);
        }
        EXPECT_LE(b.maxStrain, 0.02);
        // Rolled back onto the measured club (the exact belly, not the fitted curve): the
        // band's radius at each height is within the strain, give or take the fit.
        const double za = p.axial(b.fromS), zb = p.axial(b.toS);
        for (double f = 0; f <= 1; f += 1.0 / 64) {
            const double z = za + f * (zb - za);
            const double band = b.radius1 + f * (b.radius2 - b.radius1);
            EXPECT_LE(std::fabs(band - belly(z)) / belly(z), 0.02 + 1e-3) << k << " " << z;
        }
    }
    EXPECT_LE(static_cast<int>(bands.size()), fewestChordChain(p, 0.02, 1.0));
    EXPECT_GT(CutBands(p, 0.01, 0, p.length()).size(), bands.size());
}

// A half ball of radius 19 mm from its pole to its equator, stations along the surface.
TProfile halfBall(int stations = 12) {
    const double radius = 19, quarter = Pi * radius / 2;
    std::vector<TProfileStation> out{{0, {}, {}}};
    for (int k = 1; k <= stations; ++k) {
        out.push_back({radius * std::sin(quarter * k / stations / radius), quarter / stations, {}});
    }
    return TProfile::Fit(out, "t");
}

TEST(ProfileGores, AHalfBallTakesTheGoresItsCurvatureAsks) {
    const TProfile p = halfBall();
    const double strain = 0.02;
    const TProfileGores g = CutGores(p, strain, 0, p.length());
    // On a ball −r''·r = (r / R)², 1 at the equator: n ≥ 2π·√(1 / (8·strain)).
    EXPECT_EQ(g.count, static_cast<int>(std::ceil(2 * Pi * std::sqrt(1 / (8 * strain)))));
    EXPECT_LE(g.maxStrain, strain);
    EXPECT_NEAR(p.length(), Pi * 19 / 2, 1e-9);

    const TPathMm outline = GoreOutline(p, g);
    TBoxMm box = Bounds(outline);
    EXPECT_NEAR(box.top, 0, 1e-12);
    EXPECT_NEAR(box.bottom, Pi * 19 / 2, 1e-9);
    EXPECT_NEAR(box.right, Pi * 19 / g.count, 0.02);
    EXPECT_NEAR(box.left, -Pi * 19 / g.count, 0.02);
    // The edges follow π·r(s)/n within 0.02 mm: every polyline vertex is on it, and every
    // chord's middle is near it.
    for (const TSegmentMm& segment : outline.segments) {
        const TLineMm& line = std::get<TLineMm>(segment);
        if (line.from.y == line.to.y) {
            continue; // the straight end at the equator
        }
        const TPointMm mid{(line.from.x + line.to.x) / 2, (line.from.y + line.to.y) / 2};
        EXPECT_NEAR(std::fabs(mid.x), Pi * p.radius(mid.y) / g.count, 0.02);
        EXPECT_NEAR(std::fabs(line.from.x), Pi * p.radius(line.from.y) / g.count, 1e-9);
        // Rolled back onto the exact ball, the n gores side by side make its circumference at
        // that height, within what the fit of twelve stations strays (a few micrometres).
        const double exact = 2 * Pi * 19 * std::sin(line.from.y / 19);
        EXPECT_NEAR(2 * std::fabs(line.from.x) * g.count, exact, 0.01) << line.from.y;
    }
    // Halving the strain takes more gores.
    EXPECT_GT(CutGores(p, strain / 2, 0, p.length()).count, g.count);
}

TEST(ProfileGores, ABodyWithoutBulgeTakesThree) {
    const TProfile p = TProfile::Fit({{10, {}, {}}, {20, 40, {}}}, "t");
    EXPECT_EQ(CutGores(p, 0.02, 0, p.length()).count, 3);
}

TEST(ProfileParts, AutoCutsTheBallInGoresAndTheConeInBands) {
    const auto ball = ProfileParts(halfBall(), TProfileMethod::Auto);
    ASSERT_FALSE(ball.empty());
    EXPECT_TRUE(ball.front().gores);
    EXPECT_DOUBLE_EQ(ball.front().fromS, 0); // the pole joins the gores
    EXPECT_NEAR(ball.back().toS, Pi * 19 / 2, 1e-9);

    const TProfile cone = TProfile::Fit({{10, {}, {}}, {20, 40, {}}, {25, 30, {}}}, "t");
    const auto parts = ProfileParts(cone, TProfileMethod::Auto);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FALSE(parts[0].gores);
}

struct TBadProfile {
    const char* name;
    std::vector<TProfileStation> stations;
    const char* message;
};

class ProfileRefusal : public testing::TestWithParam<TBadProfile> {};

TEST_P(ProfileRefusal, NamesTheStation) {
    try {
        TProfile::Fit(GetParam().stations, "club.json: section 'body'");
        FAIL() << "accepted";
    } catch (const TFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stations, ProfileRefusal,
    testing::Values(
        TBadProfile{"OneStation",
                    {{16, {}, {}}},
                    "club.json: section 'body': a profile needs at least two stations"},
        TBadProfile{"CloserThanItsChangeOfRadius",
                    {{16, {}, {}}, {24.5, 30, {}}, {32, 30, {}}, {40, 10, {}}, {65, 10, {}}},
                    "club.json: section 'body': station 5 is 1 cm from station 4 along the "
                    "surface, but its "
                    "radius changes by 2.5 cm"},
        TBadProfile{"BackwardsAlongTheAxis",
                    {{16, {}, {}}, {20, {}, 40}, {22, {}, 30}},
                    "club.json: section 'body': station 3 is at 3 cm along the axis, before "
                    "station 2 at 4 cm"},
        TBadProfile{"TwoAtOnePlace",
                    {{16, {}, {}}, {16, 0, {}}},
                    "club.json: section 'body': station 2 is at the same place as station 1"},
        TBadProfile{
            "Negative",
            {{16, {}, {}}, {-1, 20, {}}},
            "club.json: section 'body': station 2: its size must be a number of at least 0"},
        TBadProfile{"AllOnTheAxis",
                    {{0, {}, {}}, {0, {}, 30}},
                    "club.json: section 'body': every station's size is 0; the part has no "
                    "surface"},
        TBadProfile{"Unplaced",
                    {{16, {}, {}}, {20, {}, {}}},
                    "club.json: section 'body': station 2 needs a distance or a z"}),
    [](const auto& info) { return info.param.name; });

// A club file with one profile section of the given members.
TClub profileClub(const std::string& members) {
    return ParseClub(R"({"name": "c", "sections": [{"name": "body", )" + members + "}]}",
                     "club.json");
}

TEST(ProfileSections, BandsOfAFlatPartAreComputed) {
    // A disc: the distance along the surface is the change of radius. Its bands' rounded ends
    // differ, read back in extended precision, by a hair more than their rounded distances,
    // which refused band 31 of 35 as shorter than its difference of radii.
    const TClub club = ExpandProfiles(profileClub(
        R"("profile": [{"diameter": 10}, {"diameter": 40, "distance": 15}])"));
    ASSERT_GT(club.sections.size(), 30u);
    for (const TClubSection& band : club.sections) {
        EXPECT_NO_THROW(ComputeClubSection(band, "club.json")) << band.name;
    }
}

TEST(ProfileSections, AStraightProfileIsTheSectionComputeMakes) {
    const TClub club = ExpandProfiles(profileClub(
        R"("copies": 3, "stripes": 4, "profile": [{"diameter": 4.385}, {"diameter": 5.97, "distance": 4}])"));
    ASSERT_EQ(club.sections.size(), 1u);
    const TClubSection& band = club.sections[0];
    EXPECT_EQ(band.name, "body band 1 of 1");
    EXPECT_EQ(band.copies, 3);
    EXPECT_EQ(band.stripes, 4);
    ASSERT_TRUE(band.origin);
    EXPECT_FALSE(band.origin->gores);
    const TDecoration& got = ComputeClubSection(band, "club.json").result.record;
    TDecoration want{};
    ComputeInto(want, {"4.385", "5.97", "4", "0"}, ".");
    EXPECT_EQ(got.UpDist, want.UpDist);
    EXPECT_EQ(got.BigR, want.BigR);
    EXPECT_EQ(got.Alpha, want.Alpha);
    EXPECT_EQ(got.SideB, want.SideB);
}

TEST(ProfileSections, ABellyGivesNumberedBandsThatComputeAndMeet) {
    std::string stations = R"({"diameter": 3.2})";
    for (int z = 1; z <= 20; ++z) {
        stations += R"(, {"diameter": )" + std::to_string(2 * belly(z * 10) / 10) + R"(, "z": )" +
                    std::to_string(z) + "}";
    }
    const TClub club =
        ExpandProfiles(profileClub(R"("strain": 0.01, "profile": [)" + stations + "]"));
    ASSERT_GT(club.sections.size(), 2u);
    const int count = static_cast<int>(club.sections.size());
    for (int k = 0; k < count; ++k) {
        const TClubSection& band = club.sections[k];
        EXPECT_EQ(band.name, "body band " + std::to_string(k + 1) + " of " + std::to_string(count));
        EXPECT_LE(band.origin->maxStrain, 0.01);
        EXPECT_NO_THROW(ComputeClubSection(band, "club.json")) << band.name;
        if (k > 0) {
            // Neighbouring bands share their end circle exactly.
            EXPECT_EQ(band.end1.text, club.sections[k - 1].end2.text);
            EXPECT_EQ(band.origin->fromCm, club.sections[k - 1].origin->toCm);
        }
    }
}

// Where a band's spiral crosses its first or its second end, in turns round the club the way
// the profile's first band runs: a band narrowing from its first end runs the other way.
std::vector<double> spiralCrossings(const TClubSection& band, bool secondEnd) {
    const TSectionResult result = ComputeClubSection(band, "club.json").result;
    const TTemplate t = TemplateOf(result, 0, 0, false, 0, band.spiral);
    const bool wideFirst = std::stod(band.end1.text) > std::stod(band.end2.text);
    const double rho = (secondEnd != wideFirst) ? t.sector.outerRadius : t.sector.innerRadius;
    std::vector<double> out;
    for (const TSegmentMm& segment : t.guides.spirals.segments) {
        const TLineMm& line = std::get<TLineMm>(segment);
        for (TPointMm p : {line.from, line.to}) {
            if (std::fabs(std::hypot(p.x, p.y) - rho) < 1e-7) {
                const double u =
                    (std::atan2(p.x, p.y) + t.sector.halfAngle) / (2 * t.sector.halfAngle);
                out.push_back(wideFirst ? 1 - u : u);
            }
        }
    }
    return out;
}

// Each crossing in `a` has one in `b` at the same place round the club.
void ExpectSamePlaces(const std::vector<double>& a, const std::vector<double>& b,
                      const std::string& where) {
    for (double x : a) {
        double nearest = 1;
        for (double y : b) {
            const double d = std::fmod(std::fabs(x - y), 1.0);
            nearest = std::min(nearest, std::min(d, 1 - d));
        }
        EXPECT_LT(nearest, 1e-6) << where;
    }
}

TEST(ProfileSections, SpiralStripesGoOnFromBandToBand) {
    std::string stations = R"({"diameter": 3.2})";
    for (int z = 1; z <= 20; ++z) {
        stations += R"(, {"diameter": )" + std::to_string(2 * belly(z * 10) / 10) + R"(, "z": )" +
                    std::to_string(z) + "}";
    }
    for (const char* spiral :
         {R"({"starts": 2, "pitch": 6})", R"({"starts": 3, "angle": 35, "hand": "left"})"}) {
        const TClub club =
            ExpandProfiles(profileClub(R"("strain": 0.01, "spiral": )" + std::string(spiral) +
                                       R"(, "profile": [)" + stations + "]"));
        ASSERT_GT(club.sections.size(), 2u);
        bool narrowing = false;
        for (std::size_t k = 0; k + 1 < club.sections.size(); ++k) {
            const TClubSection& band = club.sections[k];
            narrowing |= std::stod(band.end1.text) > std::stod(band.end2.text);
            const std::vector<double> leaving = spiralCrossings(band, true);
            const std::vector<double> entering = spiralCrossings(club.sections[k + 1], false);
            ASSERT_EQ(leaving.empty(), entering.empty()) << band.name;
            ExpectSamePlaces(leaving, entering, band.name + " " + spiral);
            ExpectSamePlaces(entering, leaving, band.name + " " + spiral);
        }
        EXPECT_TRUE(narrowing) << "a band typed wide end first is among them";
    }
}

TEST(ProfileSections, AKnobInGoresWithCopiesForEachGore) {
    std::string stations = R"({"diameter": 0})";
    for (int k = 1; k <= 12; ++k) {
        stations += R"(, {"diameter": )" + ExactEntryText(2 * 1.9 * std::sin(Pi / 2 * k / 12)) +
                    R"(, "distance": )" + ExactEntryText(Pi * 1.9 / 2 / 12) + "}";
    }
    const TClub club = ExpandProfiles(
        profileClub(R"("copies": 3, "method": "gores", "profile": [)" + stations + "]"));
    ASSERT_EQ(club.sections.size(), 1u);
    EXPECT_EQ(club.sections[0].name, "body gore");
    ASSERT_TRUE(club.sections[0].origin);
    EXPECT_EQ(club.sections[0].copies, 3 * club.sections[0].origin->count);
    EXPECT_EQ(club.sections[0].origin->count, 16);
}

TEST(ProfileSections, AGoreIsATemplateOfItsOwn) {
    std::string stations = R"({"diameter": 0})";
    for (int k = 1; k <= 12; ++k) {
        stations += R"(, {"diameter": )" + ExactEntryText(2 * 1.9 * std::sin(Pi / 2 * k / 12)) +
                    R"(, "distance": )" + ExactEntryText(Pi * 1.9 / 2 / 12) + "}";
    }
    const TClub club = ExpandProfiles(
        profileClub(R"("tab": 1, "method": "gores", "profile": [)" + stations + "]"));
    const TClubSection& gore = club.sections.at(0);
    const TSectionResult result = ComputeClubSection(gore, "club.json").result;
    ASSERT_EQ(result.shape, TTemplateKind::Gore);
    const TTemplate t = TemplateOf(result, 4, 2, true, gore.tabCm * 10);
    EXPECT_EQ(t.kind, TTemplateKind::Gore);
    EXPECT_TRUE(t.guides.empty()); // stripes and bands of a cone do not apply
    EXPECT_TRUE(t.fold().segments.empty());
    const TBoxMm box = Bounds(t.outline());
    EXPECT_NEAR(box.bottom - box.top, Pi * 19 / 2, 1e-3);
    EXPECT_NEAR(box.right - box.left, 2 * Pi * 19 / 16, 0.02);
    EXPECT_NEAR(t.depthMm(), Pi * 19 / 2, 1e-3);
    // On the one-page layout its centre line stands where a sector's apex would.
    EXPECT_EQ(t.pagePlacement(0).e, SectorTemplate({10, 20, 1}).pagePlacement(0).e);
    EXPECT_THROW(CutInPieces(t, 2, 10), TFailure);
}

TEST(ProfileSections, FileMistakesNameTheSectionAndTheStation) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("profile": [{"diameter": 3}])",
         "club.json: section 'body': a profile needs at least two stations"},
        {R"("profile": [{"diameter": 3}, {"diameter": 4}])",
         "club.json: section 'body': station 2: distance (along the surface from station 1) or z "
         "(along the "
         "axis from station 1) is missing"},
        {R"("profile": [{"diameter": 3}, {"diameter": 4, "distance": 1, "z": 1}])",
         "club.json: section 'body': station 2: give distance (along the surface) or z (along the "
         "axis), not both"},
        {R"("profile": [{"diameter": 3, "z": 0}, {"diameter": 4, "z": 1}])",
         "club.json: section 'body': station 1: the first station is where the profile starts: it "
         "has no distance or z"},
        {R"("profile": [{"diameter": 3}, {"diameter": -4, "distance": 1}])",
         "club.json: section 'body': station 2: diameter -4 must not be negative"},
        {R"("profile": [{"diameter": 3}, {"radius": 4, "distance": 1}])",
         "club.json: section 'body': station 2: unknown field 'radius' (the fields are diameter, "
         "circumference, "
         "distance, z)"},
        {R"("strain": 0.5, "profile": [{"diameter": 3}, {"diameter": 4, "distance": 1}])",
         "club.json: section 'body': strain must be a fraction from 0.001 to 0.2 (0.02 is 2 %), "
         "not 0.5"},
        {R"("method": "ribbons", "profile": [{"diameter": 3}, {"diameter": 4, "distance": 1}])",
         "club.json: section 'body': method must be \"bands\", \"gores\" or \"auto\", not "
         "\"ribbons\""},
        {R"("distance": 3, "profile": [{"diameter": 3}, {"diameter": 4, "distance": 1}])",
         "club.json: section 'body': a section with a profile has no distance (its stations give "
         "the sizes)"},
        {R"("diameter1": 3, "diameter2": 4, "distance": 3, "strain": 0.01)",
         "club.json: section 'body': strain belongs to a section with a profile"},
    };
    for (const auto& [members, message] : cases) {
        try {
            ExpandProfiles(profileClub(members));
            ADD_FAILURE() << "accepted: " << members;
        } catch (const TFailure& failure) {
            EXPECT_EQ(std::string(failure.what()), message) << members;
        }
    }
    // The fit's own refusals come with the file and the section.
    try {
        ExpandProfiles(profileClub(
            R"("profile": [{"diameter": 3.2}, {"diameter": 4.9, "distance": 3}, {"diameter": 6.6, "distance": 3}, {"diameter": 8, "distance": 3}, {"diameter": 13, "distance": 1}])"));
        ADD_FAILURE() << "accepted";
    } catch (const TFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), "club.json: section 'body': station 5 is 1 cm from "
                                               "station 4 along the surface, but its radius "
                                               "changes by 2.5 cm");
    }
}

TEST(ProfilePicture, PiecesLieOnTheCurveWhereTheCutPutsThem) {
    // A belly in bands and a half ball in gores: every piece's ends on the fitted curve, the
    // pieces end to end from the first station to the last, their strains the cut's.
    const std::string cases[] = {
        R"("strain": 0.01, "profile": [{"diameter": 3.2}, {"diameter": 4.9, "distance": 3}, {"diameter": 6.6, "distance": 3}, {"diameter": 7, "distance": 3}, {"diameter": 6, "distance": 3}])",
        R"("method": "gores", "profile": [{"diameter": 0}, {"diameter": 3.317, "z": 0.5}, {"diameter": 4.472, "z": 1}, {"diameter": 5.196, "z": 1.5}, {"diameter": 5.657, "z": 2}, {"diameter": 5.916, "z": 2.5}, {"diameter": 6, "z": 3}])",
    };
    for (const std::string& members : cases) {
        const TClub club = profileClub(members);
        const TProfilePicture picture = ProfilePictureOf(club.sections[0], club.fileName);
        const TProfile profile = FitClubProfile(club.sections[0], club.fileName);
        const TClub expanded = ExpandProfiles(club);
        ASSERT_TRUE(picture.cutFailure.empty()) << picture.cutFailure;
        ASSERT_EQ(picture.pieces.size(), expanded.sections.size()) << members;
        ASSERT_EQ(picture.stations.size(), club.sections[0].profile->stations.size());
        EXPECT_EQ(picture.stations.back().z, picture.lengthZ);
        EXPECT_NEAR(picture.curve.back().z, picture.lengthZ, 1e-9);
        for (std::size_t i = 0; i < picture.pieces.size(); ++i) {
            const TProfilePiece& piece = picture.pieces[i];
            EXPECT_EQ(piece.name, expanded.sections[i].name);
            EXPECT_EQ(piece.maxStrain, expanded.sections[i].origin->maxStrain);
            EXPECT_LE(piece.maxStrain, club.sections[0].profile->strain);
            EXPECT_NEAR(piece.from.r, profile.radius(piece.fromS), 1e-12);
            EXPECT_NEAR(piece.to.z, profile.axial(piece.toS), 1e-12);
            EXPECT_EQ(piece.fromS, i == 0 ? 0.0 : picture.pieces[i - 1].toS);
            EXPECT_EQ(piece.edge.empty(), !piece.gores);
            EXPECT_EQ(picture.pieceAt((piece.from.z + piece.to.z) / 2), &piece);
        }
        EXPECT_NEAR(picture.pieces.back().toS, profile.length(), 1e-6);
        EXPECT_EQ(picture.pieceAt(-1), nullptr);
        EXPECT_EQ(picture.pieceAt(picture.lengthZ + 1), nullptr);
    }
}

TEST(ProfilePicture, AProfileThatCannotBeCutIsStillDrawn) {
    // A tip in bands: the curve and its stations, the reason, no pieces.
    const TClub club = profileClub(
        R"("profile": [{"diameter": 0}, {"diameter": 3.317, "z": 0.5}, {"diameter": 4.472, "z": 1}, {"diameter": 5.196, "z": 1.5}, {"diameter": 5.657, "z": 2}, {"diameter": 5.916, "z": 2.5}, {"diameter": 6, "z": 3}])");
    const TProfilePicture picture = ProfilePictureOf(club.sections[0], club.fileName);
    EXPECT_TRUE(picture.pieces.empty());
    EXPECT_NE(picture.cutFailure.find("club.json: section 'body': at 0 cm along the surface the "
                                      "profile curves too sharply for bands"),
              std::string::npos)
        << picture.cutFailure;
    EXPECT_EQ(picture.stations.size(), 7u);
    EXPECT_NEAR(picture.largestR, 30, 0.1);
    // Stations that cannot be fitted are refused as the file's reading refuses them.
    EXPECT_THROW(ProfilePictureOf(
                     profileClub(R"("profile": [{"diameter": 3}, {"diameter": 9, "distance": 1}])")
                         .sections[0],
                     "club.json"),
                 TFailure);
}

} // namespace
} // namespace clubdeco::club
