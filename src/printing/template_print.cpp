#include "printing/template_print.h"

#include "core/failure.h"
#include "core/printing.h"
#include "qt/pdf_export.h"
#include "qt/template_output.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace clubdeco {

namespace {

/// The printer's paper, named as the layout's table names it when it is one of those.
TPaperSize PrinterPaper(const QPrinter& printer) {
    const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    const double w = std::min(size.width(), size.height()),
                 h = std::max(size.width(), size.height());
    for (const TPaperSize& paper : Papers()) {
        if (std::abs(paper.widthMm - w) < 1 && std::abs(paper.heightMm - h) < 1) {
            return paper;
        }
    }
    return {printer.pageLayout().pageSize().key().toLower().toStdString(), w, h};
}

/// The largest of the margins the printer cannot print in, in millimetres.
double HardwareMarginMm(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = layout.minimumMargins();
    return std::max({m.left(), m.top(), m.right(), m.bottom(), 0.0});
}

} // namespace

TLayout PlanPrint(const TDecoration& d, TQtPrinter& printerObject, const TTemplateJob& job) {
    // A printer object that names no printer fails here, as its print would.
    const double width = static_cast<double>(printerObject.PrintableWidthMm());
    const double height = static_cast<double>(printerObject.PrintableHeightMm());
    QPrinter& printer = printerObject.qprinter();
    if (job.paper) {
        printer.setPageSize(QtPageSize(*job.paper));
    }
    TLayoutRequest request =
        TemplateLayoutRequest(d, job, PrinterPaper(printer), HardwareMarginMm(printer));
    if (job.kind == TLayoutKind::Page) {
        // The design's page, as the printer stands (the dialog's orientation included): its
        // printable area from the corner of the paper, exactly as the device reports it.
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
        request.printableArea = WithinPaperMargin(
            job.paper.value_or(TPaperSize{}),
            {area.left(), area.top(), area.left() + width, area.top() + height, false});
        // A calibrated printer's page is drawn larger or smaller: the fit is that of the
        // outline as it will be drawn.
        request.correction = printerObject.Correction();
    }
    return PlanLayout(JobTemplate(d, job), request);
}

TLayout PrintTemplate(TDecoration& d, TQtPrinter& printer, const TTemplateJob& job) {
    TLayout layout = PlanPrint(d, printer, job);
    // The printer's own correction; the one-page print applies it to the scale it measures.
    layout.correction = printer.Correction();
    QPrinter& q = printer.qprinter();
    q.setDocName(QString::fromStdString(JobNameOf(job)));
    if (layout.kind == TLayoutKind::Page && !layout.overrun.fits()) {
        throw TFailure(PageOverrunMessage(layout.overrun));
    }
    if (job.isOnePageOutline()) {
        PrintOutline(d, printer);
        return layout;
    }
    // Every page from the paper's corner, in the plan's orientation (the design's page in the
    // printer's own), set before the job starts so that the queue keeps it. The printer
    // object's own settings come back after the job: the window's next one-page print must
    // find them as the dialog left them.
    struct TRestore {
        QPrinter& printer;
        bool fullPage = printer.fullPage();
        QPageLayout::Orientation orientation = printer.pageLayout().orientation();
        ~TRestore() {
            printer.setFullPage(fullPage);
            printer.setPageOrientation(orientation);
        }
    } restore{q};
    q.setFullPage(true);
    if (layout.kind != TLayoutKind::Page) {
        q.setPageOrientation(QtOrientation(layout.pages.at(0).orientation));
    }
    const int lastJob = printer.BeginPaintedJob();
    QPainter painter;
    if (!painter.begin(&q)) {
        throw TFailure(messages::PrinterNotValid);
    }
    // About the printable area's corner for the one-page layout, as its own print scales; the
    // paper's for tiles and pieces.
    const double pixelsPerMm = q.resolution() / 25.4;
    ApplyCorrection(painter, layout.correction, layout.correctionOrigin.x,
                    layout.correctionOrigin.y, pixelsPerMm);
    DrawTemplatePages(painter, q, pixelsPerMm, layout, JobTemplate(d, job), job.title, job.output);
    if (!painter.end()) {
        throw TFailure(messages::PrinterNotValid);
    }
    printer.EndPaintedJob(lastJob);
    return layout;
}

} // namespace clubdeco
