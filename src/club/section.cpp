// A section's calculation. A sector is compute's own calculation, fed with the section's
// entries as texts, so that its results are compute's to the last bit.
#include "club/section.h"

#include "core/checked_arith.h"
#include "core/decimal_text.h"
#include "core/failure.h"
#include "core/message_text.h"
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace clubdeco::club {

namespace {

using checked::Store;

Extended x(double field) {
    return static_cast<Extended>(field);
}

void measure(TSectionResult& r) {
    const TDecoration& d = r.record;
    // The frustum's side: π·(r1 + r2)·s, which is also the annular sector's area.
    r.areaCm2 = Store(Pi * (x(d.R1) + x(d.R2)) * x(d.Dist));
    const double arc1 = Store(2 * Pi * std::fabs(x(d.R1)));
    const double arc2 = Store(2 * Pi * std::fabs(x(d.R2)));
    r.innerArcCm = std::min(arc1, arc2);
    r.outerArcCm = std::max(arc1, arc2);
}

std::string field(const TSectionEnd& end, int index) {
    return (end.kind == TEndKind::Diameter ? "diameter" : "circumference") + std::to_string(index);
}

// Words for what the calculation refused, after the checks below let a section through.
std::string inWords(const std::string& message) {
    if (message == messages::Overflow) {
        return "its numbers are too large to compute (" + message + ")";
    }
    if (message == messages::InvalidOperation) {
        return "the distance is too short for the diameters; the section cannot exist (" + message +
               ")";
    }
    if (message == messages::DivisionByZero) {
        return "its diameters are equal (" + message + ")";
    }
    return message;
}

} // namespace

bool IsCylinder(const TEntries& entries, std::string_view separator) {
    try {
        return Store(ReadNumber(entries.d1, separator) / 2) ==
               Store(ReadNumber(entries.d2, separator) / 2);
    } catch (const TFailure&) {
        return false;
    }
}

TSectionResult ComputeEntries(const TEntries& entries, std::string_view separator,
                              bool cylinderOk) {
    TSectionResult r;
    if (cylinderOk) {
        const Extended d1 = ReadNumber(entries.d1, separator);
        const Extended d2 = ReadNumber(entries.d2, separator);
        // Equal as the record stores the radii: exactly where step 6 would divide by zero.
        const double r1 = Store(d1 / 2), r2 = Store(d2 / 2);
        if (r1 == r2) {
            TDecoration& d = r.record;
            d.R1 = r1;
            d.R2 = r2;
            d.Dist = Store(ReadNumber(entries.dist, separator));
            d.Shift = Store(ReadNumber(entries.shift, separator));
            d.RDiff = 0;
            if (!(d1 > 0)) {
                throw TFailure("A cylinder needs a diameter greater than 0");
            }
            if (!(d.Dist > 0)) {
                throw TFailure("A cylinder needs a distance greater than 0");
            }
            r.shape = TTemplateKind::Rectangle;
            r.widthCm = Store(Pi * d1);
            r.areaCm2 = Store(x(r.widthCm) * x(d.Dist));
            r.innerArcCm = r.outerArcCm = r.widthCm;
            return r;
        }
    }
    ComputeInto(r.record, entries, separator);
    // The record takes the narrow end as circle 1 whichever end was typed first.
    r.firstEndWide = ReadNumber(entries.d1, separator) > ReadNumber(entries.d2, separator);
    measure(r);
    return r;
}

std::string ExactEntryText(long double value) {
    char buffer[64];
    std::string text;
    // ReadNumber accumulates the digits at extended precision, so the text strtold would read
    // back is not always the one it reads back: each precision is tried with ReadNumber itself.
    for (int precision = 1; precision <= 25; ++precision) {
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                std::chars_format::general, precision);
        text.assign(buffer, end);
        if (error == std::errc{} && ReadNumber(text, ".") == value) {
            break;
        }
    }
    return text;
}

TClubSectionResult ComputeClubSection(const TClubSection& section, std::string_view fileName) {
    const std::string place =
        std::string(fileName) + ": section '" + MessageText(section.name) + "': ";
    auto fail = [&](const std::string& what) { throw TFailure(place + what); };
    if (section.profile) {
        fail("a profile is computed as the bands or gores it is cut into");
    }
    if (section.origin && section.origin->gores) {
        // A gore is no cone section: its shape comes from the profile it was cut from.
        TClubSectionResult out;
        out.result.shape = TTemplateKind::Gore;
        out.result.goreOutline = section.origin->goreOutline;
        out.result.goreWidthMm = section.origin->goreWidthMm;
        out.result.goreLengthMm = (section.origin->toCm - section.origin->fromCm) * 10;
        out.result.areaCm2 = section.origin->goreAreaCm2;
        return out;
    }

    // A file's numbers are C-locale text, whatever the user's separator.
    TClubSectionResult out;
    out.entries.dist = section.distanceText;
    out.entries.shift = "0";
    Extended diameters[2] = {0, 0};
    const TSectionEnd* ends[2] = {&section.end1, &section.end2};
    for (int i = 0; i < 2; ++i) {
        const TSectionEnd& end = *ends[i];
        const std::string name = field(end, i + 1);
        Extended value = 0;
        try {
            value = ReadNumber(end.text, ".");
        } catch (const TFailure&) {
            fail(name + " " + end.text + " is out of range");
        }
        if (value < 0) { // -0 is 0, whether written -0 or -0.0
            fail(name + " " + end.text + " must not be negative");
        }
        std::string& text = i == 0 ? out.entries.d1 : out.entries.d2;
        if (end.kind == TEndKind::Circumference) {
            value /= Pi; // at extended precision, as the calculation reads an entry
            text = ExactEntryText(value);
        } else {
            text = end.text;
        }
        diameters[i] = value;
    }
    Extended distance = 0;
    try {
        distance = ReadNumber(section.distanceText, ".");
    } catch (const TFailure&) {
        fail("distance " + section.distanceText + " is out of range");
    }
    if (!(distance > 0)) {
        fail("distance " + section.distanceText + " must be greater than 0");
    }
    if (diameters[0] == 0 && diameters[1] == 0) {
        fail("both ends are 0; the section has no surface");
    }
    try {
        const Extended radiusDifference = std::fabs(diameters[1] / 2 - diameters[0] / 2);
        // Step 8 refuses such a frustum with an invalid operation; say why in words.
        if (distance < radiusDifference) {
            fail("distance " + section.distanceText +
                 " is shorter than the difference of the radii " +
                 ShortestText(static_cast<double>(radiusDifference)) +
                 "; the section cannot exist");
        }
        out.result = ComputeEntries(out.entries, ".", true);
    } catch (const TFailure& failure) {
        const std::string message = failure.what();
        if (message.starts_with(place)) {
            throw;
        }
        fail(inWords(message));
    }
    return out;
}

TTemplate TemplateOf(const TSectionResult& section, int stripes, int bands, bool notches,
                     double tabMm, const TSpiral& spiral) {
    const TDecoration& d = section.record;
    TTemplate t;
    if (section.shape == TTemplateKind::Gore) {
        return GoreTemplate(section.goreOutline, section.goreWidthMm, section.goreLengthMm);
    }
    if (section.shape == TTemplateKind::Rectangle) {
        t = RectangleTemplate(section.widthCm * 10, d.Dist * 10);
    } else {
        // Typed wide end first, the radii and the angle come out negative: the same sector,
        // with the roles of the two arcs exchanged.
        const double a = std::fabs(d.UpDist) * 10, b = std::fabs(d.BigR) * 10;
        t = SectorTemplate({std::min(a, b), std::max(a, b), std::fabs(d.Alpha)});
    }
    t.guides = GuidePaths(t, stripes, bands, notches);
    t.guides.spirals = SpiralPaths(t, spiral, section.firstEndWide);
    t.tabMm = tabMm;
    return t;
}

} // namespace clubdeco::club
