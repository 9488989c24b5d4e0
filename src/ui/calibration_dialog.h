// The second half of calibrating a printer from the window: the user enters the two rulers as
// measured on the printed calibration page, and the correction is stored for that printer.
#pragma once

#include "core/calibration.h"

#include <QDialog>
#include <optional>

class QDoubleSpinBox;

namespace clubdeco::ui {

class TCalibrationDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TCalibrationDialog(const QString& printer, QWidget* parent = nullptr);

    QDoubleSpinBox& across() { return *across_; }
    QDoubleSpinBox& down() { return *down_; }
    /// The correction stored by OK; none until then.
    const std::optional<TScaleCorrection>& stored() const { return stored_; }

    /// Stores the correction the lengths give and closes; a correction out of range goes to
    /// the error box and the dialog stays open for another measurement.
    void accept() override;

  private:
    QString printer_;
    QDoubleSpinBox* across_;
    QDoubleSpinBox* down_;
    std::optional<TScaleCorrection> stored_;
};

} // namespace clubdeco::ui
