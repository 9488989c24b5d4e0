// The dialog that takes the measured rulers and stores a printer's correction.
#include "ui/calibration_dialog.h"

#include "core/failure.h"
#include "core/number_text.h"
#include "qt/printer_corrections.h"
#include "ui/application.h"
#include "ui/translations.h"
#include "ui/window_printing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace clubdeco::ui {

namespace {

// Builds one of the two ruler entries, owned by `parent`; `name` is the object name it can be
// found by.
QLineEdit* rulerEntry(QWidget* parent, const char* name) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(name);
    // A text, read as the entries are: a spin box would round "150.9" to 150,00 where the
    // separator is a comma, and store a wrong correction without a word.
    const QString separator = QString::fromStdString(DecimalSeparator());
    // With a comma as separator this reads "150,0 mm". It is a placeholder and not text, so an
    // untouched entry still counts as empty in updatePreview().
    entry->setPlaceholderText("150" + separator + "0 mm");
    return entry;
}

QString described(const TScaleCorrection& correction) {
    return QString::fromStdString(DescribeCorrection(correction));
}

} // namespace

TCalibrationDialog::TCalibrationDialog(const QString& printer, QWidget* parent) : QDialog(parent) {
    setObjectName("CalibrationDialog");
    setWindowTitle(tr("Calibrate printer"));
    auto* form = new QFormLayout(this);
    auto* intro = new QLabel(
        tr("Print the calibration page at actual size (or take one printed already), measure "
           "each ruler on the paper from 0 to 150 with a good ruler, to a tenth of a millimetre "
           "if you can, and enter the lengths. A name that is no printer (\"Copy shop\") keeps "
           "a correction for PDFs printed elsewhere."),
        this);
    intro->setWordWrap(true);
    form->addRow(intro);

    target_ = new QComboBox(this);
    target_->setObjectName("target");
    target_->setEditable(true);
    // The items go in before the text is set: filling an empty box selects its first item, which
    // would otherwise replace `printer`. As the box is editable, a name that is not in the list is
    // kept too.
    target_->addItems(WindowPrinting().PrinterNames());
    target_->setCurrentText(printer);
    printPage_ = new QPushButton(tr("&Print the page…"), this);
    printPage_->setObjectName("printPage");
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(target_, 1);
    targetRow->addWidget(printPage_);
    form->addRow(tr("Printer or &name:"), targetRow);
    // A row holding a layout gets no buddy of its own: without one the caption would show its
    // "&" instead of underlining the key.
    if (auto* caption = qobject_cast<QLabel*>(form->labelForField(targetRow))) {
        caption->setBuddy(target_);
    }

    across_ = rulerEntry(this, "across");
    down_ = rulerEntry(this, "down");
    form->addRow(tr("Ruler &across the page (mm):"), across_);
    form->addRow(tr("Ruler &down the page (mm):"), down_);
    preview_ = new QLabel(this);
    preview_->setObjectName("preview");
    preview_->setWordWrap(true);
    form->addRow(preview_);
    current_ = new QLabel(this);
    current_->setObjectName("current");
    current_->setWordWrap(true);
    form->addRow(current_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Buttons of the action role neither accept nor reject, so Show and Reset leave the dialog
    // open.
    QPushButton* show = buttons->addButton(tr("&Show"), QDialogButtonBox::ActionRole);
    show->setObjectName("show");
    QPushButton* reset = buttons->addButton(tr("&Reset"), QDialogButtonBox::ActionRole);
    reset->setObjectName("reset");
    // QDialog::accept is virtual: OK arrives in the accept() below, which closes the dialog only
    // once the correction is stored.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(show, &QPushButton::clicked, this, [this] { RunHandler([this] { showStored(); }); });
    connect(reset, &QPushButton::clicked, this, [this] { RunHandler([this] { resetStored(); }); });
    connect(printPage_, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            if (!pagePrinter_) {
                return;
            }
            // `this->` is needed: the constructor's parameter `printer` hides the method of that
            // name. The method gives the target as it stands at the click.
            const QString printed = pagePrinter_(this->printer());
            if (!printed.isEmpty()) {
                // The target is set before the message: a changed name clears current_ through the
                // connection below, and would wipe a message written first.
                target_->setCurrentText(printed);
                current_->setText(tr("The calibration page went to %1.").arg(printed));
            }
        });
    });
    form->addRow(buttons);
    // Connected once all the labels exist, since these slots write to preview_ and current_.
    connect(across_, &QLineEdit::textChanged, this, &TCalibrationDialog::updatePreview);
    connect(down_, &QLineEdit::textChanged, this, &TCalibrationDialog::updatePreview);
    // What current_ tells is about one name, so it goes as soon as the target changes.
    connect(target_, &QComboBox::currentTextChanged, this, [this] { current_->clear(); });
    updatePreview();
}

QString TCalibrationDialog::printer() const {
    return target_->currentText().trimmed();
}

// Across gives the x factor and down the y factor. Across is read first, so when both texts are
// refused the failure is about that one.
TScaleCorrection TCalibrationDialog::measured() const {
    const std::string& separator = DecimalSeparator();
    const double x = ReadMeasuredLength(across_->text().toStdString(), separator);
    const double y = ReadMeasuredLength(down_->text().toStdString(), separator);
    return CorrectionFromMeasured(x, y);
}

// Goes through the same measured() as OK, so both judge the entries alike. A half-typed length is
// normal here, so its failure becomes the label's text and no error box opens.
void TCalibrationDialog::updatePreview() {
    if (across_->text().trimmed().isEmpty() || down_->text().trimmed().isEmpty()) {
        preview_->setText(tr("Enter both lengths."));
        return;
    }
    try {
        preview_->setText(tr("OK stores the correction %1.").arg(described(measured())));
    } catch (const TFailure& failure) {
        preview_->setText(WindowMessage(failure));
    }
}

bool TCalibrationDialog::confirm(const QString& question) {
    if (confirm_) {
        return confirm_(question);
    }
    // Closing the box without an answer counts as No.
    return QMessageBox::question(this, windowTitle(), question) == QMessageBox::Yes;
}

// Closing is the last step inside RunHandler: a failure or a declined question on the way leaves
// the dialog open and stored_ as it was.
void TCalibrationDialog::accept() {
    RunHandler([this] {
        const QString name = printer();
        if (name.isEmpty()) {
            throw TFailure(
                tr("Name the printer, or a name of your own, the correction is for").toStdString());
        }
        // Read before the questions, so the user is not asked about replacing anything with
        // lengths that are then refused.
        const TScaleCorrection correction = measured();
        std::optional<TScaleCorrection> earlier;
        QString damaged;
        try {
            earlier = StoredCorrection(name);
        } catch (const TFailure& failure) {
            // A stored correction that cannot be read does not block a new one: its message
            // becomes part of the question. `earlier` then stays empty, so at most one of the two
            // questions is asked.
            damaged = WindowMessage(failure);
        }
        if (!damaged.isEmpty() &&
            !confirm(tr("%1.\n\nReplace it with %2?").arg(damaged, described(correction)))) {
            return;
        }
        // Storing the same correction again needs no question. The texts go to a single arg()
        // call, which fills all places in one pass: a "%2" within a printer's name stays as it is.
        if (earlier && *earlier != correction &&
            !confirm(tr("%1 has the correction %2. Replace it with %3?")
                         .arg(name, described(*earlier), described(correction)))) {
            return;
        }
        StoreCorrection(name, correction);
        // Set only after StoreCorrection returned, so stored() does not report a correction whose
        // storing failed.
        stored_ = correction;
        QDialog::accept();
    });
}

// A stored correction that cannot be read is not caught here; from the button, RunHandler takes
// the failure to the error box.
void TCalibrationDialog::showStored() {
    const QString name = printer();
    const auto stored = StoredCorrection(name);
    current_->setText(stored ? tr("%1: %2").arg(name, described(*stored))
                             : tr("%1: no correction").arg(name));
}

// The earlier correction only words the question, which is asked even when there is none.
void TCalibrationDialog::resetStored() {
    const QString name = printer();
    std::optional<TScaleCorrection> earlier;
    try {
        earlier = StoredCorrection(name);
    } catch (const TFailure&) {
        // A damaged correction is removed as any other.
    }
    if (!confirm(earlier ? tr("Remove the correction of %1 (%2)?").arg(name, described(*earlier))
                         : tr("Remove the correction of %1?").arg(name))) {
        return;
    }
    // The result of the removal picks the message, not `earlier`, which is also empty for a
    // damaged correction.
    current_->setText(ResetCorrection(name) ? tr("Removed the correction of %1.").arg(name)
                                            : tr("%1 had no correction.").arg(name));
}

} // namespace clubdeco::ui
