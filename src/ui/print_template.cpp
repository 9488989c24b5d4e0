/*
 * Prints the window's record, asking about a doubtful size before the print dialog and about the
 * layout after it, when a single page overruns. The plan made on the confirmed printer decides
 * whether that second question comes up. Page-anyway prints the plain outline; tiles and pieces
 * print the job in that layout.
 */
#include "ui/print_template.h"

#include "core/failure.h"
#include "core/printing.h"
#include "layout/page_fit.h"
#include "qt/template_output.h"

#include <QPrinter>

namespace clubdeco {

namespace {

/// How many pages the layout would print; 0 when it cannot.
int PagesOf(TQtPrinter& printer, TTemplateJob job, TLayoutKind kind) {
    // The job is a copy, so trying a layout here leaves the caller's kind unchanged.
    job.kind = kind;
    try {
        return static_cast<int>(PlanPrint(Decoration, printer, job).pages.size());
    } catch (const TFailure&) {
        return 0;
    }
}

} // namespace

void PrintTemplateFromWindow(TPrintDialog& PD, TQtPrinter& printer, TFitQuestion& question,
                             const std::string& title, const std::string& name) {
    // Before the dialog: it proposes the job's name for "Print to File (PDF)".
    printer.qprinter().setDocName(QString::fromStdString(JobTitle(name)));
    if (const auto warning = TemplateSizeWarning(Decoration);
        warning && !question.ConfirmSize(*warning)) {
        return;
    }
    if (!PD.Execute()) {
        return;
    }
    TTemplateJob job;
    job.title = title;
    job.name = name;
    // Planned after the dialog because the confirmed settings are the printer's only then; a
    // TFailure here reaches the caller, unlike in PagesOf.
    const TLayout page = PlanPrint(Decoration, printer, job);
    TFitChoice choice = TFitChoice::PageAnyway;
    if (!page.overrun.fits()) {
        choice = question.Ask(PageOverrunSentence(page.overrun),
                              PagesOf(printer, job, TLayoutKind::Tiles),
                              PagesOf(printer, job, TLayoutKind::Pieces));
    }
    switch (choice) {
    case TFitChoice::Cancel:
        return;
    case TFitChoice::PageAnyway:
        // Also the path for a page that fits, as choice starts at PageAnyway.
        PrintOutline(Decoration, printer);
        return;
    case TFitChoice::Tiles:
        job.kind = TLayoutKind::Tiles;
        break;
    case TFitChoice::Pieces:
        job.kind = TLayoutKind::Pieces;
        break;
    }
    PrintTemplate(Decoration, printer, job);
}

} // namespace clubdeco
