// The calibration page drawn on a QPdfWriter through the page surface, and the corrections
// kept by name in the settings file.
#include "qt/calibration_pdf.h"

#include "core/failure.h"
#include "qt/gui_application.h"
#include "qt/painter_surface.h"
#include "qt/pdf_export.h"
#include "qt/printer_corrections.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace clubdeco {

namespace {

std::string quoted(const QString& name) {
    return "'" + name.toStdString() + "'";
}

} // namespace

void DrawCalibrationPageOn(QPainter& painter, QPagedPaintDevice& device, double pixelsPerMm) {
    TPainterSurface surface(painter, pixelsPerMm, &device);
    // The full rectangle includes the margins, so the page is laid out from the paper's corner and
    // not from the printable area. The size goes over in millimetres; pixelsPerMm was already
    // given to the surface.
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    DrawCalibrationPage(surface, paper.width(), paper.height());
}

void WriteCalibrationPdf(const std::string& path, TPaper paper) {
    TPdfSetup setup;
    setup.pageSize = QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4);
    setup.title = CalibrationDocumentName;
    WritePdf(path, setup, [](QPainter& painter, QPdfWriter& pdf, double pixelsPerMm) {
        DrawCalibrationPageOn(painter, pdf, pixelsPerMm);
    });
}

std::string RunCalibrateWithoutPrinter(const TCalibrateRequest& request) {
    using TAction = TCalibrateRequest::TAction;
    // Checked before the application object exists, so a refused request starts no Qt and touches
    // neither a file nor a stored correction.
    if (CalibrateNeedsPrintSystem(request)) {
        throw TFailure("This calibration needs the print system, which this program leaves to "
                       "clubdeco-qt");
    }
    // Declared ahead of the switch so that it lives until the function returns: QPainter needs a
    // QGuiApplication to draw text, on a PDF as well.
    const TGuiApplication gui;
    const QString name = QString::fromStdString(request.printer);
    switch (request.action) {
    case TAction::WritePdf:
        // A request without a paper gets A4. The empty text returned means that there is nothing
        // to tell the user.
        WriteCalibrationPdf(request.output, request.paper.value_or(TPaper::A4));
        return {};
    case TAction::Store:
        StoreCorrection(name, request.measured);
        return "Stored for " + quoted(name) + ": " + DescribeCorrection(request.measured) +
               ". PDFs exported with --correct-for " + quoted(name) + " apply it.";
    case TAction::Reset:
        // The result only chooses the wording: resetting a name that has no correction is
        // reported, not thrown.
        return ResetCorrection(name) ? "Removed the correction of " + quoted(name) + "."
                                     : quoted(name) + " had no correction.";
    case TAction::Show: {
        const auto stored = StoredCorrection(name);
        return name.toStdString() + ": " +
               (stored ? DescribeCorrection(*stored) : std::string("no correction"));
    }
    case TAction::Print:
        break;
    }
    return {};
}

} // namespace clubdeco
