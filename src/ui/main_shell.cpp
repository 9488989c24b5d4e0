// The main window: menus, the scroll area around the form, the exports and the Help pages.
#include "ui/main_shell.h"

#include "core/failure.h"
#include "core/number_text.h"
#include "qt/calibration_print.h"
#include "ui/application.h"
#include "ui/calibration_dialog.h"
#include "ui/help.h"
#include "ui/settings.h"
#include "ui/template_options.h"
#include "ui/template_preview.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>

namespace clubdeco::ui {

TMainShell::TMainShell(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainShell");
    form_ = new TFMain;
    // The window carries the form's caption: the user sees one window.
    setWindowTitle(form_->windowTitle());
    // The form's designed place on the screen becomes the window's.
    const QPoint restored = form_->pos();

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("FormScroll");
    // No frame: the form's top-left corner is the viewport's.
    scroll_->setFrameShape(QFrame::NoFrame);
    // The form fills the viewport and is never smaller than its minimum, which holds the
    // outline after a Compute; beyond the viewport the scroll bars reach it.
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(form_);
    setCentralWidget(scroll_);

    // No menu or item uses the access keys C or P: Alt+C and Alt+P press Compute and Print.
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("FileMenu");
    patternActions_ << addAction(file, "ExportSvg", "Export &SVG…",
                                 [this] { exportPattern(TExportFormat::Svg); });
    patternActions_ << addAction(file, "ExportDxf", "Export &DXF…",
                                 [this] { exportPattern(TExportFormat::Dxf); });
    patternActions_ << addAction(file, "ExportPdf", "&Export PDF…",
                                 [this] { exportPattern(TExportFormat::Pdf); });
    file->addSeparator();
    patternActions_ << addAction(file, "PrintTemplate", "Print &template…",
                                 [this] { printTemplate(); });
    addAction(file, "TemplateOptions", "Template &options…", [this] { editTemplateOptions(); });
    addAction(file, "CalibratePrinter", "Calibrate p&rinter…", [this] { calibratePrinter(); });
    file->addSeparator();
    QAction* quit = addAction(file, "Quit", "&Quit", [this] { close(); });
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("HelpMenu");
    addAction(help, "MeasureHelp", "How to &measure a club",
              [this] { MakeMeasureHelp(this)->exec(); });
    addAction(help, "ShortcutsHelp", "&Keyboard shortcuts",
              [this] { MakeShortcutsHelp(this)->exec(); });
    addAction(help, "About", "&About clubdeco", [this] { MakeAbout(this)->exec(); });

    // The menu follows the Print button, enabled exactly while the form holds a pattern.
    printButton_ = form_->findChild<QPushButton*>("BPrint");
    printButton_->installEventFilter(this);
    followPrintButton();

    // The form's designed client area below the menu bar; its smallest size likewise.
    const int menuHeight = menuBar()->sizeHint().height();
    setMinimumSize(460, 160 + menuHeight);
    move(restored);
    resize(460, 169 + menuHeight);
}

QAction* TMainShell::addAction(QMenu* menu, const char* name, const QString& text,
                               std::function<void()> handler) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            [handler = std::move(handler)] { RunHandler(handler); });
    return action;
}

bool TMainShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == printButton_ && event->type() == QEvent::EnabledChange) {
        followPrintButton();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainShell::followPrintButton() {
    for (QAction* action : patternActions_) {
        action->setEnabled(printButton_->isEnabled());
    }
}

void TMainShell::setFileChooser(FileChooser chooser) {
    fileChooser_ = std::move(chooser);
}

QString TMainShell::chooseFile(const QString& title, const QString& suggested,
                               const QString& filter) {
    if (fileChooser_) {
        return fileChooser_(title, suggested, filter);
    }
    QFileDialog dialog(this, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

void TMainShell::exportPattern(TExportFormat format) {
    const auto& entries = form_->computedEntries();
    if (!entries || !printButton_->isEnabled()) {
        return; // nothing computed that the entries still show
    }
    const QString extension = ExtensionOf(format);
    const QString name =
        SuggestedFileName(entries->diameter1, entries->diameter2, entries->distance,
                          QString::fromStdString(DecimalSeparator()), extension);
    const QString upper = extension.toUpper();
    const QString path = chooseFile("Export " + upper, QDir(RememberedFolder()).filePath(name),
                                    upper + " files (*." + extension + ")");
    if (path.isEmpty()) {
        return;
    }
    RememberFolderOf(path);
    ExportPattern(format, path, TTemplateOptions::Load().job(form_->patternTitle()));
}

TTemplatePreview* TMainShell::openTemplatePreview() {
    // Set up as the form's printer object: the printer chosen for Print is the one shown, and
    // the one the preview prints on unless the user picks another there. Print's own settings
    // stay as they are.
    auto* preview = new TTemplatePreview(form_->printer().qprinter(),
                                         TTemplateOptions::Load().job(form_->patternTitle()), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->open();
    return preview;
}

void TMainShell::printTemplate() {
    if (!printButton_->isEnabled()) {
        return;
    }
    openTemplatePreview();
}

void TMainShell::setPrinterChooser(PrinterChooser chooser) {
    printerChooser_ = std::move(chooser);
}

void TMainShell::calibratePrinter() {
    // A printer object of its own: the page takes the whole paper, which Print's must not.
    QPrinter page(QPrinter::HighResolution);
    const QString current = form_->printer().qprinter().printerName();
    if (!current.isEmpty()) {
        page.setPrinterName(current);
    }
    const bool chosen = printerChooser_ ? printerChooser_(page) : [&] {
        QPrintDialog dialog(&page, this);
        dialog.setWindowTitle("Print the calibration page");
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!chosen) {
        return;
    }
    if (page.outputFormat() != QPrinter::NativeFormat || page.printerName().isEmpty()) {
        throw TFailure("A correction belongs to a printer: choose a printer, not a file, for "
                       "the calibration page");
    }
    DrawCalibrationOn(page);
    TCalibrationDialog measured(page.printerName(), this);
    if (measured.exec() != QDialog::Accepted || !measured.stored()) {
        return;
    }
    QMessageBox::information(
        this, "Printer calibrated",
        "Every print to " + page.printerName() + " now applies the correction " +
            QString::fromStdString(DescribeCorrection(*measured.stored())) + ".");
}

void TMainShell::editTemplateOptions() {
    TTemplateOptionsDialog dialog(TTemplateOptions::Load(), this);
    dialog.exec();
}

} // namespace clubdeco::ui
