#include "print_ui/print_template.h"

#include "core/failure.h"
#include "core/printing.h"
#include "layout/page_fit.h"
#include "printing/template_print.h"
#include "qt/template_output.h"

#include <QPrinter>

namespace clubdeco {

namespace {

/// How many pages the layout would print; 0 when it cannot.
int PagesOf(TQtPrinter& printer, TTemplateJob job, TLayoutKind kind) {
    job.kind = kind;
    try {
        return static_cast<int>(PlanPrint(Decoration, printer, job).pages.size());
    } catch (const TFailure&) {
        return 0;
    }
}

} // namespace

int PrintTemplateFromWindow(TPrintDialog& PD, TQtPrinter& printer, TFitQuestion& question,
                            const TTemplateJob& options) {
    TTemplateJob job = options;
    // Before the dialog: it proposes the job's name for "Print to File (PDF)" and shows the
    // paper the options ask for.
    QPrinter& q = printer.qprinter();
    q.setDocName(QString::fromStdString(JobNameOf(job)));
    if (job.paper) {
        q.setPageSize(QtPageSize(*job.paper));
    }
    if (const auto warning = JobSizeWarning(Decoration, job);
        warning && !question.ConfirmSize(*warning)) {
        return 0;
    }
    if (!PD.Execute()) {
        return 0;
    }
    if (job.kind == TLayoutKind::Page) {
        const TLayout page = PlanPrint(Decoration, printer, job);
        TFitChoice choice = TFitChoice::PageAnyway;
        if (!page.overrun.fits()) {
            choice = question.Ask(PageOverrunSentence(page.overrun),
                                  PagesOf(printer, job, TLayoutKind::Tiles),
                                  PagesOf(printer, job, TLayoutKind::Pieces));
        }
        switch (choice) {
        case TFitChoice::Cancel:
            return 0;
        case TFitChoice::PageAnyway:
            if (job.isOnePageOutline()) {
                PrintOutline(Decoration, printer);
                return 1;
            }
            // A page with more than the outline is refused where it runs off (PrintTemplate).
            break;
        case TFitChoice::Tiles:
            job.kind = TLayoutKind::Tiles;
            break;
        case TFitChoice::Pieces:
            job.kind = TLayoutKind::Pieces;
            break;
        }
    }
    return static_cast<int>(PrintTemplate(Decoration, printer, job).pages.size());
}

} // namespace clubdeco
