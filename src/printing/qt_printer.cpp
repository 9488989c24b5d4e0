#include "printing/qt_printer.h"

#include "core/failure.h"
#include "printing/cups_queue.h"
#include "qt/painter_canvas.h"
#include "qt/printer_corrections.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrinterInfo>

namespace clubdeco {

TQtPrinter::TQtPrinter()
    : owned_(std::make_unique<QPrinter>(QPrinter::HighResolution)), printer_(*owned_) {}

TQtPrinter::TQtPrinter(QPrinter& printer) : printer_(printer) {}

TQtPrinter::~TQtPrinter() = default;

void TQtPrinter::SelectPrinter(const QString& name) {
    if (page_) {
        throw TFailure(messages::PrintingInProgress);
    }
    // Without a scheduler Qt sees no printer at all and would blame the name or the default.
    CheckPrintSystem();
    const QString chosen = name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
    if (chosen.isEmpty()) {
        throw TFailure(messages::NoDefaultPrinter);
    }
    if (!QPrinterInfo::availablePrinterNames().contains(chosen)) {
        throw UnknownPrinter(chosen.toStdString());
    }
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(chosen);
}

void TQtPrinter::checkSelected() const {
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        // Qt falls back to PDF output when the system has no printer at all; without a file
        // named there is nothing to print to.
        if (printer_.outputFileName().isEmpty()) {
            throw TFailure(messages::NoDefaultPrinter);
        }
        return;
    }
    if (printer_.printerName().isEmpty()) {
        throw TFailure(messages::NoDefaultPrinter);
    }
    if (!printer_.isValid()) {
        throw TFailure(messages::PrinterNotValid);
    }
}

int TQtPrinter::PageWidth() {
    checkSelected();
    return printer_.width();
}

int TQtPrinter::PageHeight() {
    checkSelected();
    return printer_.height();
}

// The size the printable pixels cover: pixels over pixels per millimetre. Qt's own millimetre
// rectangle is rounded to 0.01 mm and its page to whole points (an A4 page is 595 pt, 209.9
// mm), so a scale taken from it is up to 0.05% off the scale the device draws at.
Extended TQtPrinter::PrintableWidthMm() {
    checkSelected();
    return static_cast<Extended>(printer_.width()) * 25.4L / printer_.resolution();
}

Extended TQtPrinter::PrintableHeightMm() {
    checkSelected();
    return static_cast<Extended>(printer_.height()) * 25.4L / printer_.resolution();
}

void TQtPrinter::BeginDoc() {
    if (page_) {
        throw TFailure(messages::PrintingInProgress);
    }
    checkSelected();
    checkQueueAccepts();
    page_.emplace();
}

void TQtPrinter::checkQueueAccepts() {
    notice_.clear();
    if (printsToQueue()) {
        // Qt would hand a job to a queue that refuses it and report nothing.
        queueState_ = ReadQueueState(queueName());
        if (!queueState_.accepting) {
            throw TFailure("The printer " + queueName() + " is not accepting jobs");
        }
        if (!queueState_.fault.empty()) {
            // Stopped by its own failure, not paused by a person: a job would only wait there.
            TFailure failure("The printer " + queueName() + " is stopped: " + queueState_.fault);
            failure.setHint("once the printer is ready, enable it (cupsenable " + queueName() +
                            ") and print again");
            throw failure;
        }
    }
}

int TQtPrinter::BeginPaintedJob() {
    if (page_) {
        throw TFailure(messages::PrintingInProgress);
    }
    checkSelected();
    checkQueueAccepts();
    return printsToQueue() ? LastJobId(queueName()) : 0;
}

void TQtPrinter::EndPaintedJob(int lastJobId) {
    if (printsToQueue()) {
        notice_ = CheckSubmittedJob(queueName(), lastJobId, queueState_);
    }
}

bool TQtPrinter::printsToQueue() const {
    // A print preview draws the pages into pictures on the printer object: no job reaches the
    // queue, so there is nothing to ask the print system about.
    const QPaintEngine* engine = printer_.paintEngine();
    return printer_.outputFormat() == QPrinter::NativeFormat &&
           !(engine && engine->type() == QPaintEngine::Picture);
}

std::string TQtPrinter::queueName() const {
    // A printer instance ("queue/instance") prints on its queue.
    return printer_.printerName().section(u'/', 0, 0).toStdString();
}

TCanvas& TQtPrinter::Canvas() {
    if (!page_) {
        // Only an open job's page can be drawn on.
        throw TFailure(messages::PrinterNotValid);
    }
    return *page_;
}

void TQtPrinter::EndDoc() {
    if (!page_) {
        return;
    }
    // The job is over whatever happens below: a failure must not leave it open.
    const TRecordingCanvas page = std::move(*page_);
    page_.reset();
    const bool toQueue = printsToQueue();
    const int lastJob = toQueue ? LastJobId(queueName()) : 0;
    QPainter painter;
    if (!painter.begin(&printer_)) {
        throw TFailure(messages::PrinterNotValid);
    }
    TPainterCanvas canvas(painter);
    page.Replay(canvas);
    if (!painter.end()) {
        throw TFailure(messages::PrinterNotValid);
    }
    if (toQueue) {
        notice_ = CheckSubmittedJob(queueName(), lastJob, queueState_);
    }
}

void TQtPrinter::Abort() {
    page_.reset();
}

TScaleCorrection TQtPrinter::Correction() {
    if (correction_) {
        return *correction_;
    }
    if (printer_.outputFormat() != QPrinter::NativeFormat) {
        return {};
    }
    return CorrectionFor(printer_.printerName());
}

void TQtPrinter::SetCorrection(std::optional<TScaleCorrection> correction) {
    correction_ = correction;
}

} // namespace clubdeco
