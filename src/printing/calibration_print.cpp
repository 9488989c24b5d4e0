// The calibration page drawn on a QPrinter through the page surface, and the calibrate
// command's work on the print system.
#include "printing/calibration_print.h"

#include "core/failure.h"
#include "core/printing.h"
#include "printing/cups_queue.h"
#include "printing/qt_printer.h"
#include "qt/calibration_pdf.h"
#include "qt/gui_application.h"
#include "qt/printer_corrections.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace clubdeco {

namespace {

QPageSize pageSizeOf(TPaper paper) {
    return QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4);
}

std::string quoted(const QString& name) {
    return "'" + name.toStdString() + "'";
}

} // namespace

std::string DrawCalibrationOn(QPrinter& printer) {
    // The whole paper, so that the rulers stand where the page puts them whatever the
    // printer's margins; everything lies 20 mm or more inside the paper's edges.
    printer.setFullPage(true);
    printer.setDocName(CalibrationDocumentName);
    // A job as any print's: a queue that refuses jobs or was stopped by its printer's fault is
    // told before anything is drawn, and a job the print system refused, stopped or lost
    // afterwards is a failure; the user would otherwise measure a page that never came.
    TQtPrinter job(printer);
    const int lastJob = job.BeginPaintedJob();
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw TFailure(messages::PrinterNotValid);
    }
    DrawCalibrationPageOn(painter, printer, printer.resolution() / 25.4);
    if (!painter.end()) {
        throw TFailure(messages::PrinterNotValid);
    }
    job.EndPaintedJob(lastJob);
    return job.TakeNotice();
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
    if (!CalibrateNeedsPrintSystem(request)) {
        return RunCalibrateWithoutPrinter(request);
    }
    const TGuiApplication gui;
    switch (request.action) {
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
        const QString name = CalibratedPrinterName(request.printer);
        StoreCorrection(name, request.measured);
        return "Stored for " + quoted(name) + ": " + DescribeCorrection(request.measured) +
               ". Every print to it now applies this correction.";
    }
    case TAction::Reset:
    case TAction::Show: {
        // The default printer's: by its name, as any other printer's.
        TCalibrateRequest named = request;
        named.printer = CalibratedPrinterName(request.printer).toStdString();
        return RunCalibrateWithoutPrinter(named);
    }
    case TAction::WritePdf:
        break;
    }
    return {};
}

} // namespace clubdeco
