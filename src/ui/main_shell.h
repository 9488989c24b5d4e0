// The main window around the designed form: a menu bar (File, Help) above the form FMain, which
// sits in a scroll area so that an outline larger than the screen can be reached. At scroll
// position 0 the form, its controls and the outline are where the design puts them.
#pragma once

#include "ui/main_window.h"
#include "ui/pattern_export.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QMenu;
class QPrinter;
class QScrollArea;

namespace clubdeco::ui {

class TTemplatePreview;

class TMainShell : public QMainWindow {
    Q_OBJECT

  public:
    explicit TMainShell(QWidget* parent = nullptr);

    TFMain& form() { return *form_; }
    QScrollArea& scrollArea() { return *scroll_; }

    /// Asks for the file to write; returns the chosen path, or empty when cancelled. Tests
    /// put an answer here in place of the file dialog.
    using FileChooser = std::function<QString(const QString& title, const QString& suggested,
                                              const QString& filter)>;
    void setFileChooser(FileChooser chooser);

    /// Exports the last computed pattern: asks for the file (suggesting a name that states the
    /// pattern, in the folder of the last export) and writes it.
    void exportPattern(TExportFormat format);
    void editTemplateOptions();
    /// Print template: opens the preview of the template's pages (window-modal, deleted when
    /// closed) and returns it.
    TTemplatePreview* openTemplatePreview();
    void printTemplate();

    /// Lets the user pick the printer for the calibration page; true when confirmed. Tests put
    /// an answer here in place of the print dialog.
    using PrinterChooser = std::function<bool(QPrinter& printer)>;
    void setPrinterChooser(PrinterChooser chooser);
    /// Calibrate printer: prints the calibration page on the printer the user picks, then asks
    /// for the two measured rulers and stores the printer's correction.
    void calibratePrinter();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* addAction(QMenu* menu, const char* name, const QString& text,
                       std::function<void()> handler);
    void followPrintButton();
    QString chooseFile(const QString& title, const QString& suggested, const QString& filter);

    TFMain* form_;
    QScrollArea* scroll_;
    QWidget* printButton_;
    /// Enabled only while the form holds a pattern it can print, as its Print button is.
    QList<QAction*> patternActions_;
    FileChooser fileChooser_;
    PrinterChooser printerChooser_;
};

} // namespace clubdeco::ui
