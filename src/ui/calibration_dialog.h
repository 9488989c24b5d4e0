// Calibrating a printer from the window: the user prints the calibration page (or has one
// printed already), enters the two rulers as measured, sees the factors, and stores them for a
// printer or for a name of their own ("Copy shop") that PDF exports can be drawn for.
#pragma once

#include "core/calibration.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clubdeco::ui {

class TCalibrationDialog : public QDialog {
    Q_OBJECT

  public:
    /// For `printer` (a CUPS queue, or a name of the user's own), which the user may change.
    explicit TCalibrationDialog(const QString& printer, QWidget* parent = nullptr);

    QComboBox& target() { return *target_; }
    QLineEdit& across() { return *across_; }
    QLineEdit& down() { return *down_; }
    /// What OK would store, or why it cannot: updated as the user types.
    QLabel& preview() { return *preview_; }
    /// The stored correction of the target, as Show tells it.
    QLabel& current() { return *current_; }
    QPushButton& printPage() { return *printPage_; }
    /// The correction stored by OK; none until then.
    const std::optional<TScaleCorrection>& stored() const { return stored_; }
    QString printer() const;

    /// Asks before a correction is replaced or removed: true to go on. Tests answer here in
    /// place of the question box.
    using Confirm = std::function<bool(const QString& question)>;
    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    /// Prints the calibration page on the printer the user picks; the window puts the print
    /// dialog here. Returns the printer's name, empty when cancelled. Throws TFailure.
    using PagePrinter = std::function<QString(const QString& printer)>;
    void setPagePrinter(PagePrinter print) { pagePrinter_ = std::move(print); }

    /// The correction the two entries give. Throws TFailure, naming the text refused.
    TScaleCorrection measured() const;
    /// Stores the correction the lengths give (after asking, when it replaces another) and
    /// closes; a refused text or a correction out of range goes to the error box, nothing is
    /// stored and the dialog stays open.
    void accept() override;
    /// Show: writes the target's stored correction into current().
    void showStored();
    /// Reset: removes the target's correction, after asking.
    void resetStored();

  private:
    void updatePreview();
    bool confirm(const QString& question);

    QComboBox* target_;
    QLineEdit* across_;
    QLineEdit* down_;
    QLabel* preview_;
    QLabel* current_;
    QPushButton* printPage_;
    std::optional<TScaleCorrection> stored_;
    Confirm confirm_;
    PagePrinter pagePrinter_;
};

} // namespace clubdeco::ui
