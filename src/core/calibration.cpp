// The calibration page and the correction from its measured rulers.
#include "core/calibration.h"

#include "core/decimal_text.h"
#include "core/failure.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace clubdeco {

namespace {

// Not black: black is kept for cut lines, and the page has none.
constexpr Color MarkColor = 0x1A3D8F;
constexpr double MarkWidthMm = 0.15;
constexpr double MmPerInch = 25.4;

TPenMm markPen() {
    TPenMm pen;
    pen.color = MarkColor;
    pen.widthMm = MarkWidthMm;
    pen.role = TRole::Mark;
    return pen;
}

void line(TPageSurface& surface, TPointMm from, TPointMm to) {
    surface.Stroke(TPathMm{{TLineMm{from, to}}}, markPen());
}

void text(TPageSurface& surface, TPointMm at, const std::string& words, double heightMm,
          TTextMm::Anchor anchor = TTextMm::Anchor::Start) {
    TTextMm label;
    label.at = at;
    label.text = words;
    label.heightMm = heightMm;
    label.anchor = anchor;
    label.color = MarkColor;
    surface.Text(label);
}

// The tick at millimetre `mm` of a ruler: longer every 5 and every 10 millimetres.
double tickLength(int mm) {
    return mm % 10 == 0 ? 5 : mm % 5 == 0 ? 3.5 : 2;
}

// A rectangle as one closed path of four lines.
void box(TPageSurface& surface, TPointMm topLeft, double width, double height) {
    const TPointMm a = topLeft, b{a.x + width, a.y}, c{a.x + width, a.y + height},
                   d{a.x, a.y + height};
    surface.Stroke(TPathMm{{TLineMm{a, b}, TLineMm{b, c}, TLineMm{c, d}, TLineMm{d, a}}},
                   markPen());
}

// Where the two lengths part: at the ';' when there is one, else at the one comma, or, where
// the decimal separator is a comma, at the middle one of three ("150,9,149,1").
std::optional<std::size_t> pairSeparator(const std::string& text, std::string_view separator) {
    if (const auto semicolon = text.find(';'); semicolon != std::string::npos) {
        return text.find(';', semicolon + 1) == std::string::npos ? std::optional(semicolon)
                                                                  : std::nullopt;
    }
    std::vector<std::size_t> commas;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',') {
            commas.push_back(i);
        }
    }
    if (commas.size() == 1) {
        return commas[0];
    }
    if (commas.size() == 3 && separator == ",") {
        return commas[1];
    }
    return std::nullopt;
}

} // namespace

const char* const CalibrationInstruction =
    "Print at actual size (100 %, never \"fit to page\"), then measure each ruler from 0 to "
    "150 mm.";

TScaleCorrection CorrectionFromMeasured(double xMm, double yMm) {
    for (const double measured : {xMm, yMm}) {
        if (!std::isfinite(measured) || measured <= 0) {
            throw TFailure("A measured ruler must be a positive length in millimetres, not " +
                           FixedText(measured, 2));
        }
    }
    const TScaleCorrection correction{CalibrationRulerMm / xMm, CalibrationRulerMm / yMm};
    for (const double factor : {correction.x, correction.y}) {
        if (factor < LeastCorrection || factor > GreatestCorrection) {
            throw TFailure("The rulers measured " + FixedText(xMm, 2) + " mm and " +
                           FixedText(yMm, 2) + " mm give the correction " +
                           DescribeCorrection(correction) +
                           ", outside 0.95-1.05: the page was probably printed with \"fit to "
                           "page\". Print the calibration page at actual size (100 %) and "
                           "measure its 150 mm rulers again");
        }
    }
    return correction;
}

TScaleCorrection CorrectionFromMeasuredText(const std::string& text, std::string_view separator) {
    // One word on the command line: a space is a typing slip, not part of a length.
    const auto at = text.find_first_of(" \t") == std::string::npos ? pairSeparator(text, separator)
                                                                   : std::nullopt;
    if (!at) {
        throw TFailure("--measured takes the two ruler lengths as X_MM,Y_MM (for example "
                       "150.4,149.6" +
                       (separator == "." ? std::string()
                                         : " or 150" + std::string(separator) + "4;149" +
                                               std::string(separator) + "6") +
                       "), not '" + text + "'");
    }
    // Each length read as the calibration dialog reads it, so that both take the same texts.
    return CorrectionFromMeasured(ReadMeasuredLength(text.substr(0, *at), separator),
                                  ReadMeasuredLength(text.substr(*at + 1), separator));
}

double ReadMeasuredLength(std::string_view text, std::string_view separator) {
    const auto first = text.find_first_not_of(' ');
    const std::string_view trimmed =
        first == std::string_view::npos
            ? std::string_view()
            : text.substr(first, text.find_last_not_of(' ') - first + 1);
    const std::string example = separator == "." ? "150.9" : "150" + std::string(separator) + "9";
    const std::string refusal = "'" + std::string(text) +
                                "' is not a length in millimetres: write it as " + example +
                                (separator == "." ? std::string() : " or 150.9");
    // Plain decimals only: no sign, no exponent, one separator, digits on both sides of it.
    std::string plain;
    int separators = 0, digits = 0;
    for (std::size_t i = 0; i < trimmed.size();) {
        if (trimmed[i] >= '0' && trimmed[i] <= '9') {
            plain += trimmed[i++];
            ++digits;
        } else if (trimmed[i] == '.' ||
                   (!separator.empty() && trimmed.substr(i, separator.size()) == separator)) {
            plain += '.';
            i += trimmed[i] == '.' ? 1 : separator.size();
            ++separators;
        } else {
            throw TFailure(refusal);
        }
    }
    if (digits == 0 || separators > 1 || plain.front() == '.' || plain.back() == '.') {
        throw TFailure(refusal);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc{} || end != plain.data() + plain.size() || !std::isfinite(value)) {
        throw TFailure(refusal);
    }
    return value;
}

std::string DescribeCorrection(const TScaleCorrection& correction) {
    return "x " + FixedText(correction.x, 5) + " × y " + FixedText(correction.y, 5);
}

void DrawCalibrationPage(TPageSurface& surface, double paperWidthMm, double paperHeightMm,
                         const TCalibrationLayout& layout) {
    surface.BeginPage(paperWidthMm, paperHeightMm);
    text(surface, layout.instruction, CalibrationInstruction, 3.2);

    // Across: the base line, ticks hanging below it, numbers below the long ticks.
    const TPointMm h = layout.horizontalRuler;
    line(surface, h, {h.x + CalibrationRulerMm, h.y});
    for (int mm = 0; mm <= int(CalibrationRulerMm); ++mm) {
        line(surface, {h.x + mm, h.y}, {h.x + mm, h.y + tickLength(mm)});
        if (mm % 10 == 0) {
            text(surface, {h.x + mm, h.y + 9}, std::to_string(mm), 2.8, TTextMm::Anchor::Middle);
        }
    }
    text(surface, {h.x + CalibrationRulerMm + 4, h.y + 1}, "mm across", 2.8);

    // Down: the base line, ticks to its right, numbers beside the long ticks.
    const TPointMm v = layout.verticalRuler;
    line(surface, v, {v.x, v.y + CalibrationRulerMm});
    for (int mm = 0; mm <= int(CalibrationRulerMm); ++mm) {
        line(surface, {v.x, v.y + mm}, {v.x + tickLength(mm), v.y + mm});
        if (mm % 10 == 0) {
            text(surface, {v.x + 7, v.y + mm + 1}, std::to_string(mm), 2.8);
        }
    }
    text(surface, {v.x - 2, v.y + CalibrationRulerMm + 7}, "mm down", 2.8);

    // The scale box: 4 × 2 in outside, 100 × 50 mm inside, centred in it.
    const double outerW = 4 * MmPerInch, outerH = 2 * MmPerInch;
    const TPointMm o = layout.scaleBox;
    box(surface, o, outerW, outerH);
    box(surface, {o.x + (outerW - 100) / 2, o.y + (outerH - 50) / 2}, 100, 50);
    text(surface, {o.x, o.y - 2}, "outside 4 × 2 in", 2.8);
    text(surface, {o.x + outerW / 2, o.y + outerH / 2 + 1}, "inside 100 × 50 mm", 2.8,
         TTextMm::Anchor::Middle);
    surface.EndPage();
}

bool CalibrateNeedsPrintSystem(const TCalibrateRequest& request) {
    using TAction = TCalibrateRequest::TAction;
    switch (request.action) {
    case TAction::WritePdf:
        return false;
    case TAction::Print:
        return true;
    case TAction::Store:
        // A printer's correction is stored only for a printer the system knows.
        return !request.named;
    case TAction::Reset:
    case TAction::Show:
        // A printer removed from the system can still have its correction removed or shown.
        return request.printer.empty();
    }
    return true;
}

} // namespace clubdeco
