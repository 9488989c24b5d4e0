#include "core/printing.h"

#include "core/checked_arith.h"
#include "core/decoration.h"
#include "core/mapping.h"
#include "core/outline.h"

namespace clubdeco {

std::string JobTitle(std::string_view title) {
    std::string name;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        name += c == '/' ? '-' : (byte < 0x20 || byte == 0x7F) ? ' ' : c;
    }
    if (name.size() <= LongestJobTitle) {
        return name;
    }
    static constexpr std::string_view Ellipsis = "\u2026";
    std::size_t cut = LongestJobTitle - Ellipsis.size();
    // Never inside a UTF-8 character: back to the first byte of the one that would be split.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return name.substr(0, cut) + std::string(Ellipsis);
}

void PrintOutline(TDecoration& d, TPrinter& printer) {
    // Pixels over the exact printable size: whole millimetres would make the template up to
    // 0.3% too small or too large, and a cut template of the club's circumference would not
    // close. A size of 0 fails here, before any document is started.
    // A calibrated printer that prints 0.6 % too wide gets pages drawn 0.6 % narrower: the
    // correction multiplies the scale measured for this print.
    const TScaleCorrection correction = printer.Correction();
    const Extended heightPx = printer.PageHeight();
    d.PixPerMmY = checked::Store(checked::Div(heightPx, printer.PrintableHeightMm()) *
                                 Extended(correction.y));
    const Extended widthPx = printer.PageWidth();
    d.PixPerMmX =
        checked::Store(checked::Div(widthPx, printer.PrintableWidthMm()) * Extended(correction.x));

    printer.BeginDoc();
    try {
        TCanvas& canvas = printer.Canvas();
        canvas.SetPenWidth(1);
        canvas.SetPenColor(Black);
        IssueOps(canvas, MapOutline(d, PrintMappingX(d), PrintMappingY(d)));
        printer.EndDoc();
    } catch (...) {
        // Left open, the job would refuse every later print with "Printing in progress".
        printer.Abort();
        throw;
    }
}

} // namespace clubdeco
