#include "qt/template_output.h"

#include "core/failure.h"
#include "core/printing.h"
#include "layout/sector.h"
#include "qt/painter_surface.h"
#include "qt/pdf_export.h"
#include "qt/printer_corrections.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace clubdeco {

namespace {

QPageLayout::Orientation QtOrientation(TOrientation orientation) {
    return orientation == TOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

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

TLayoutRequest RequestOf(const TDecoration& d, const TTemplateJob& job, const TPaperSize& paper,
                         double hardwareMarginMm) {
    TLayoutRequest request;
    request.kind = job.kind;
    request.rules = {paper, job.marginMm, hardwareMarginMm};
    request.overlapMm = job.overlapMm;
    request.tabMm = job.tabMm;
    request.shiftMm = d.Shift * 10;
    request.rulers = job.rulers;
    request.marks = job.marks;
    return request;
}

/// Draws the layout's pages with one painter on a paged device whose (0, 0) is the paper's
/// corner, the painter already at the layout's correction; every page's label states the
/// factors.
void DrawPages(QPainter& painter, QPagedPaintDevice& pagedDevice, double pixelsPerMm,
               const TLayout& layout, const TTemplate& shape, const std::string& title,
               const TOutputOptions& output) {
    TPainterSurface device(painter, pixelsPerMm, &pagedDevice);
    TOutputFilter surface(device, output);
    const std::string label = layout.correction.isIdentity()
                                  ? title
                                  : title + " · drawn at " + DescribeCorrection(layout.correction);
    DrawLayout(surface, layout, shape, label);
}

/// The printable area (the whole paper when empty) kept at least the paper's own margin from
/// its edges: a cutting mat's. Empty for the whole of a paper without one.
TBoxMm WithinPaperMargin(const TPaperSize& paper, TBoxMm area) {
    const double m = paper.marginMm;
    if (m <= 0) {
        return area;
    }
    if (area.isEmpty) {
        area = {0, 0, paper.widthMm, paper.heightMm, false};
    }
    return {std::max(area.left, m), std::max(area.top, m), std::min(area.right, paper.widthMm - m),
            std::min(area.bottom, paper.heightMm - m), false};
}

/// The correction a PDF for the job is drawn at: the one stored for the printer it names.
TScaleCorrection PdfCorrection(const TTemplateJob& job) {
    if (job.correctFor.empty()) {
        return {};
    }
    const auto stored = StoredCorrection(QString::fromStdString(job.correctFor));
    if (!stored) {
        TFailure failure("There is no correction for '" + job.correctFor + "'");
        failure.setHint("calibrate it first: clubdeco calibrate --printer " + job.correctFor +
                        " for a printer, --name " + job.correctFor +
                        " --measured X_MM,Y_MM for a page printed elsewhere");
        throw failure;
    }
    return *stored;
}

} // namespace

QPageSize QtPageSize(const TPaperSize& paper) {
    if (paper.name == "a4") {
        return QPageSize(QPageSize::A4);
    }
    if (paper.name == "letter") {
        return QPageSize(QPageSize::Letter);
    }
    if (paper.name == "a3") {
        return QPageSize(QPageSize::A3);
    }
    if (paper.name == "legal") {
        return QPageSize(QPageSize::Legal);
    }
    return QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter,
                     QString::fromStdString(paper.name), QPageSize::ExactMatch);
}

TLayout WriteTemplatePdf(const TDecoration& d, const std::string& path, const TTemplateJob& job) {
    const TPaperSize paper = job.paper.value_or(*PaperByName("a4"));
    const TTemplate shape = JobTemplate(d, job);
    // A PDF's whole paper is printable.
    TLayoutRequest request = RequestOf(d, job, paper, 0);
    request.printableArea = WithinPaperMargin(paper, {});
    request.correction = PdfCorrection(job);
    TLayout layout = PlanLayout(shape, request);
    layout.correction = request.correction;
    if (layout.kind == TLayoutKind::Page && !layout.overrun.fits()) {
        throw TFailure(PageOverrunMessage(layout.overrun));
    }
    if (job.isOnePageOutline()) {
        ExportPdf(d, path, QtPageSize(paper), job.title, layout.correction);
        return layout;
    }

    // Every page has the plan's orientation. About the paper's corner for tiles and pieces.
    TPdfSetup setup;
    setup.pageSize = QtPageSize(paper);
    setup.orientation = QtOrientation(layout.pages.at(0).orientation);
    setup.title = job.title;
    setup.correction = layout.correction;
    setup.correctionOriginXMm = layout.correctionOrigin.x;
    setup.correctionOriginYMm = layout.correctionOrigin.y;
    WritePdf(path, setup, [&](QPainter& painter, QPdfWriter& pdf, double pixelsPerMm) {
        DrawPages(painter, pdf, pixelsPerMm, layout, shape, job.title, job.output);
    });
    return layout;
}

TLayout PlanPrint(const TDecoration& d, TQtPrinter& printerObject, const TTemplateJob& job) {
    // A printer object that names no printer fails here, as its print would.
    const double width = static_cast<double>(printerObject.PrintableWidthMm());
    const double height = static_cast<double>(printerObject.PrintableHeightMm());
    QPrinter& printer = printerObject.qprinter();
    if (job.paper) {
        printer.setPageSize(QtPageSize(*job.paper));
    }
    TLayoutRequest request = RequestOf(d, job, PrinterPaper(printer), HardwareMarginMm(printer));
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
    DrawPages(painter, q, pixelsPerMm, layout, JobTemplate(d, job), job.title, job.output);
    if (!painter.end()) {
        throw TFailure(messages::PrinterNotValid);
    }
    printer.EndPaintedJob(lastJob);
    return layout;
}

} // namespace clubdeco
