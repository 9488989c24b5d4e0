#include "drawing/printing.h"

#include "calc/checked_arith.h"
#include "calc/decoration.h"
#include "drawing/mapping.h"
#include "drawing/outline.h"

namespace clubdeco {

void PrintDecoration(TPrintDialog& PD, TPrinter& printer) {
    if (!PD.Execute()) {
        return;
    }
    PrintOutline(printer);
}

void PrintOutline(TPrinter& printer) {
    // Pixels over the exact printable size: whole millimetres would make the template up to
    // 0.3% too small or too large, and a cut template of the club's circumference would not
    // close. A size of 0 fails here, before any document is started.
    const Extended heightPx = printer.PageHeight();
    Decoration.PixPerMmY = checked::Store(checked::Div(heightPx, printer.PrintableHeightMm()));
    const Extended widthPx = printer.PageWidth();
    Decoration.PixPerMmX = checked::Store(checked::Div(widthPx, printer.PrintableWidthMm()));

    printer.BeginDoc();
    try {
        TCanvas& canvas = printer.Canvas();
        canvas.SetPenWidth(1);
        canvas.SetPenColor(Black);
        DrawOutline(canvas, PrintMappingX(Decoration), PrintMappingY(Decoration));
        printer.EndDoc();
    } catch (...) {
        // Left open, the job would refuse every later print with "Printing in progress".
        printer.Abort();
        throw;
    }
}

} // namespace clubdeco
