// Profile sections read into stations, fitted, and cut into bands and gores.
#include "club/profile_sections.h"

#include "club/section.h"
#include "core/failure.h"
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace clubdeco::club {

namespace {

double number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string place(const TClubSection& section, const std::string& fileName) {
    return fileName + ": section '" + section.name + "'";
}

// Centimetres to a micrometre, the shortest text: what labels show and the calculation reads.
std::string micrometres(double cm) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, cm, std::chars_format::fixed, 4);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

// Where a piece lies on its profile (arc lengths in millimetres); numbered later.
TProfileOrigin originOf(const std::string& section, bool gores, double fromS, double toS,
                        double maxStrain) {
    TProfileOrigin origin;
    origin.section = section;
    origin.gores = gores;
    origin.fromCm = fromS / 10;
    origin.toCm = toS / 10;
    origin.maxStrain = maxStrain;
    return origin;
}

TClubSection bandSection(const TClubSection& section, const TProfileBand& band) {
    TClubSection out = section;
    out.profile.reset();
    // Both neighbours of a station take the same rounded diameter, so that they meet exactly.
    out.end1 = {TEndKind::Diameter, micrometres(2 * band.radius1 / 10)};
    out.end2 = {TEndKind::Diameter, micrometres(2 * band.radius2 / 10)};
    // The chord rounded up, never shorter than the change of radius once rounded.
    const double rise = std::fabs(number(out.end2.text) - number(out.end1.text)) / 2;
    out.distanceText = micrometres(std::ceil(std::max(band.distanceMm / 10, rise) * 1e4) / 1e4);
    // Read back as the section is computed, in extended precision, a band lying flat can still
    // come out a hair shorter than its ends' difference, and be refused: a micrometre more.
    const Extended d1 = ReadNumber(out.end1.text, "."), d2 = ReadNumber(out.end2.text, ".");
    if (ReadNumber(out.distanceText, ".") < std::fabs(d2 / 2 - d1 / 2)) {
        out.distanceText = micrometres(number(out.distanceText) + 1e-4);
    }
    out.origin = originOf(section.name, false, band.fromS, band.toS, band.maxStrain);
    return out;
}

} // namespace

std::vector<TProfileStation> ProfileStations(const TClubProfile& profile) {
    std::vector<TProfileStation> out;
    for (const TProfileStationText& text : profile.stations) {
        TProfileStation station;
        const double size = number(text.sizeText) * 10;
        station.radiusMm =
            text.kind == TEndKind::Diameter ? size / 2 : size / (2 * std::numbers::pi);
        if (!text.distanceText.empty()) {
            station.distanceMm = number(text.distanceText) * 10;
        }
        if (!text.zText.empty()) {
            station.zMm = number(text.zText) * 10;
        }
        out.push_back(station);
    }
    return out;
}

TProfile FitClubProfile(const TClubSection& section, const std::string& fileName) {
    const std::string where = place(section, fileName);
    return TProfile::Fit(ProfileStations(*section.profile), where);
}

TClub ExpandProfiles(const TClub& club) {
    TClub out = club;
    out.sections.clear();
    for (const TClubSection& section : club.sections) {
        if (!section.profile) {
            out.sections.push_back(section);
            continue;
        }
        const TProfile profile = FitClubProfile(section, club.fileName);
        const double strain = section.profile->strain;
        std::vector<TClubSection> pieces;
        // Spiral stripes go on from band to band: each band starts where the last one ended
        // round the club, gores between them included.
        double phase = section.spiral.phaseTurns;
        for (const TProfilePart& part : ProfileParts(profile, section.profile->method)) {
            if (part.gores) {
                TProfileGores gores;
                try {
                    gores = CutGores(profile, strain, part.fromS, part.toS);
                } catch (const TFailure& failure) {
                    throw TFailure(place(section, club.fileName) + ": " + failure.what());
                }
                TClubSection g = section;
                g.profile.reset();
                // The label names the gore's ends and length, as a band's names its entries.
                g.end1 = {TEndKind::Diameter, micrometres(2 * profile.radius(part.fromS) / 10)};
                g.end2 = {TEndKind::Diameter, micrometres(2 * profile.radius(part.toS) / 10)};
                g.distanceText = micrometres((part.toS - part.fromS) / 10);
                g.tabCm = 0;
                g.stripes = g.bands = 0;
                g.notches = false;
                if (!section.spiral.empty()) {
                    // Along the gores' run of the profile, in small steps of the surface.
                    const int steps = 2000;
                    const double ds = (part.toS - part.fromS) / steps;
                    for (int k = 0; k < steps; ++k) {
                        const double s0 = part.fromS + ds * k, s1 = s0 + ds;
                        // Round a point (radius 0) a curve at an angle turns without end:
                        // that step is left out.
                        const double change = SpiralPhaseChange(section.spiral, profile.radius(s0),
                                                                profile.radius(s1), ds);
                        phase += std::isfinite(change) ? change : 0;
                    }
                }
                g.spiral = {};
                g.name = section.name + " gore";
                g.copies = section.copies * gores.count;
                g.origin = originOf(section.name, true, part.fromS, part.toS, gores.maxStrain);
                g.origin->count = gores.count; // gores: one entry, "1 of n"
                g.origin->goreOutline = GoreOutline(profile, gores);
                double widest = 0, area = 0;
                const int steps = 2000;
                for (int k = 0; k <= steps; ++k) {
                    const double s = part.fromS + (part.toS - part.fromS) * k / steps;
                    const double width = 2 * std::numbers::pi * profile.radius(s) / gores.count;
                    widest = std::max(widest, width);
                    area += (k == 0 || k == steps ? 0.5 : 1) * width;
                }
                g.origin->goreWidthMm = widest;
                g.origin->goreAreaCm2 = area * (part.toS - part.fromS) / steps / 100;
                pieces.push_back(std::move(g));
                continue;
            }
            std::vector<TProfileBand> bands;
            try {
                bands = CutBands(profile, strain, part.fromS, part.toS);
            } catch (const TFailure& failure) {
                throw TFailure(place(section, club.fileName) + ": " + failure.what());
            }
            for (const TProfileBand& band : bands) {
                TClubSection piece = bandSection(section, band);
                if (!section.spiral.empty()) {
                    // The band's own rounded ends and distance, as its template is computed.
                    piece.spiral.phaseTurns = phase;
                    phase += SpiralPhaseChange(section.spiral, number(piece.end1.text) * 5,
                                               number(piece.end2.text) * 5,
                                               number(piece.distanceText) * 10);
                }
                pieces.push_back(std::move(piece));
            }
        }
        // Bands are numbered through the whole section; several gore runs get their place.
        int bandCount = 0, goreRuns = 0;
        for (const TClubSection& piece : pieces) {
            (piece.origin->gores ? goreRuns : bandCount) += 1;
        }
        int band = 0, gore = 0;
        for (TClubSection& piece : pieces) {
            if (piece.origin->gores) {
                if (goreRuns > 1) {
                    piece.name += " " + std::to_string(++gore) + " of " + std::to_string(goreRuns);
                }
                continue;
            }
            ++band;
            piece.name =
                section.name + " band " + std::to_string(band) + " of " + std::to_string(bandCount);
            piece.origin->index = band;
            piece.origin->count = bandCount;
        }
        for (TClubSection& piece : pieces) {
            out.sections.push_back(std::move(piece));
        }
    }
    return out;
}

std::vector<std::string> ProfileWarnings(const TClub& club) {
    std::vector<std::string> out;
    for (const TClubSection& section : club.sections) {
        if (!section.profile) {
            continue;
        }
        const TProfile profile = FitClubProfile(section, club.fileName);
        if (profile.overshootMm() > 0.1) {
            char mm[32];
            const auto [end, error] = std::to_chars(mm, mm + sizeof mm, profile.overshootMm(),
                                                    std::chars_format::fixed, 1);
            out.push_back(
                "warning: " + place(section, club.fileName) + ": the fitted profile swings " +
                std::string(mm, error == std::errc{} ? end : mm) +
                " mm beyond its stations; measure more stations where the size changes fast");
        }
    }
    return out;
}

} // namespace clubdeco::club
