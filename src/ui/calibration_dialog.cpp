// The dialog that takes the measured rulers and stores the printer's correction.
#include "ui/calibration_dialog.h"

#include "qt/printer_corrections.h"
#include "ui/application.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>

namespace clubdeco::ui {

namespace {

QDoubleSpinBox* rulerBox(QWidget* parent, const char* name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // Wide enough to take a page printed with "fit to page", which is then refused with a
    // message that says so, rather than clamped without one.
    box->setRange(100, 200);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setSuffix(" mm");
    box->setValue(CalibrationRulerMm);
    return box;
}

} // namespace

TCalibrationDialog::TCalibrationDialog(const QString& printer, QWidget* parent)
    : QDialog(parent), printer_(printer) {
    setObjectName("CalibrationDialog");
    setWindowTitle("Calibrate printer");
    auto* form = new QFormLayout(this);
    auto* intro = new QLabel(
        "The calibration page went to <b>" + printer.toHtmlEscaped() +
            "</b>. Measure each ruler on the paper from 0 to 150 with a good ruler, to a "
            "tenth of a millimetre if you can, and enter the lengths.",
        this);
    intro->setWordWrap(true);
    form->addRow(intro);
    across_ = rulerBox(this, "across");
    down_ = rulerBox(this, "down");
    form->addRow("Ruler &across the page:", across_);
    form->addRow("Ruler &down the page:", down_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void TCalibrationDialog::accept() {
    RunHandler([this] {
        const TScaleCorrection correction =
            CorrectionFromMeasured(across_->value(), down_->value());
        StoreCorrection(printer_, correction);
        stored_ = correction;
        QDialog::accept();
    });
}

} // namespace clubdeco::ui
