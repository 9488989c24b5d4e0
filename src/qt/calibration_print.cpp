// The calibration page drawn on a QPrinter or a QPdfWriter through the page surface, and the
// calibrate command's work.
#include "qt/calibration_print.h"

#include "core/failure.h"
#include "core/printing.h"
#include "qt/cups_queue.h"
#include "qt/gui_application.h"
#include "qt/painter_surface.h"
#include "qt/pdf_export.h"
#include "qt/printer_corrections.h"
#include "qt/qt_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace clubdeco {

namespace {

constexpr const char* DocumentName = "clubdeco calibration page";

QPageSize pageSizeOf(TPaper paper) {
    return QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4);
}

// The page on any paged device whose (0, 0) is the paper's corner.
void drawPage(QPainter& painter, QPagedPaintDevice& device, double pixelsPerMm) {
    TPainterSurface surface(painter, pixelsPerMm, &device);
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    DrawCalibrationPage(surface, paper.width(), paper.height());
}

std::string quoted(const QString& name) {
    return "'" + name.toStdString() + "'";
}

} // namespace

std::string DrawCalibrationOn(QPrinter& printer) {
    // The whole paper, so that the rulers stand where the page puts them whatever the
    // printer's margins; everything lies 20 mm or more inside the paper's edges.
    printer.setFullPage(true);
    printer.setDocName(DocumentName);
    // A job as any print's: a queue that refuses jobs or was stopped by its printer's fault is
    // told before anything is drawn, and a job the print system refused, stopped or lost
    // afterwards is a failure; the user would otherwise measure a page that never came.
    TQtPrinter job(printer);
    const int lastJob = job.BeginPaintedJob();
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw TFailure(messages::PrinterNotValid);
    }
    drawPage(painter, printer, printer.resolution() / 25.4);
    if (!painter.end()) {
        throw TFailure(messages::PrinterNotValid);
    }
    job.EndPaintedJob(lastJob);
    return job.TakeNotice();
}

void WriteCalibrationPdf(const std::string& path, TPaper paper) {
    TPdfSetup setup;
    setup.pageSize = pageSizeOf(paper);
    setup.title = DocumentName;
    WritePdf(path, setup, [](QPainter& painter, QPdfWriter& pdf, double pixelsPerMm) {
        drawPage(painter, pdf, pixelsPerMm);
    });
}

QString CalibratedPrinterName(const std::string& name) {
    // Without a scheduler Qt sees no printer at all and would blame the name or the default.
    CheckPrintSystem();
    const QString chosen =
        name.empty() ? QPrinterInfo::defaultPrinterName() : QString::fromStdString(name);
    if (chosen.isEmpty()) {
        throw TFailure(messages::NoDefaultPrinter);
    }
    if (!QPrinterInfo::availablePrinterNames().contains(chosen)) {
        throw UnknownPrinter(chosen.toStdString());
    }
    return chosen;
}

std::string RunCalibrateRequest(const TCalibrateRequest& request) {
    using TAction = TCalibrateRequest::TAction;
    const TGuiApplication gui;
    switch (request.action) {
    case TAction::WritePdf:
        WriteCalibrationPdf(request.output, request.paper.value_or(TPaper::A4));
        return {};
    case TAction::Print: {
        const QString name = CalibratedPrinterName(request.printer);
        QPrinter printer(QPrinter::HighResolution);
        TQtPrinter(printer).SelectPrinter(name);
        if (request.paper) {
            printer.setPageSize(pageSizeOf(*request.paper));
        }
        const std::string notice = DrawCalibrationOn(printer);
        // A paused queue keeps the page waiting: said, so that nobody waits for paper.
        return (notice.empty() ? "Printed the calibration page on " + quoted(name) +
                                     ". Measure its two rulers"
                               : notice + ". Once the calibration page has printed, measure "
                                          "its two rulers") +
               " from 0 to 150 mm, then store what they measure:\n"
               "  clubdeco calibrate --printer " +
               name.toStdString() + " --measured ACROSS_MM,DOWN_MM";
    }
    case TAction::Store: {
        if (request.named) {
            const QString name = QString::fromStdString(request.printer);
            StoreCorrection(name, request.measured);
            return "Stored for " + quoted(name) + ": " + DescribeCorrection(request.measured) +
                   ". PDFs exported with --correct-for " + quoted(name) + " apply it.";
        }
        const QString name = CalibratedPrinterName(request.printer);
        StoreCorrection(name, request.measured);
        return "Stored for " + quoted(name) + ": " + DescribeCorrection(request.measured) +
               ". Every print to it now applies this correction.";
    }
    case TAction::Reset: {
        // A printer removed from the system can still have its correction removed, as can a
        // named correction.
        const QString name = request.printer.empty() ? CalibratedPrinterName(request.printer)
                                                     : QString::fromStdString(request.printer);
        return ResetCorrection(name) ? "Removed the correction of " + quoted(name) + "."
                                     : quoted(name) + " had no correction.";
    }
    case TAction::Show: {
        const QString name = request.printer.empty() ? CalibratedPrinterName(request.printer)
                                                     : QString::fromStdString(request.printer);
        const auto stored = StoredCorrection(name);
        return name.toStdString() + ": " +
               (stored ? DescribeCorrection(*stored) : std::string("no correction"));
    }
    }
    return {};
}

} // namespace clubdeco
