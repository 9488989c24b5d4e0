// The main window around the designed form: a menu bar (File, View, Help) above the form FMain,
// a status bar below it with the drawing area's zoom. The form sits in a scroll area for a
// window smaller than the form; the outline scrolls and zooms in its own drawing area.
#pragma once

#include "ui/main_window.h"
#include "ui/pattern_export.h"

#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;

namespace clubdeco::ui {

/// "Zoom 25 %": the drawing area's zoom as the status bar shows it, in the user's separator.
QString ZoomText(double zoom);

class TClubWindow;
class TDecorationDialog;
class TProfileDialog;
class TWrapPreview;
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
    /// Asks for a file to read (Open club); returns its path, or empty when cancelled. Tests
    /// put an answer here in place of the file dialog.
    void setOpenFileChooser(FileChooser chooser);
    /// Asks for a line of text (the name of a new section); nullopt when cancelled. Tests put
    /// an answer here in place of the input dialog.
    using TextAsker = std::function<std::optional<QString>(
        const QString& title, const QString& label, const QString& text)>;
    void setTextAsker(TextAsker asker);
    /// Asks whether to go on with a template larger than any club, before it is printed or
    /// exported; `warning` says how large. Tests put an answer here in place of the question
    /// box.
    using SizeAsker = std::function<bool(const std::string& warning)>;
    void setSizeAsker(SizeAsker asker);
    /// Asks whether to replace a read-only file chosen for an export ("… is read-only.
    /// Replace it?"); No keeps it. Tests put an answer here in place of the question box.
    using ReplaceAsker = std::function<bool(const QString& question)>;
    void setReplaceAsker(ReplaceAsker asker);

    /// Open club: asks for a club file, reads and computes it and shows it in a club window.
    /// A file that cannot be used changes nothing and its reason reaches the error box.
    void openClub();
    /// Reads and computes the club file at `path` and shows it in a new club window (modeless,
    /// deleted when closed), which it returns. Throws TFailure naming the file, the section
    /// and the field.
    TClubWindow* showClub(const QString& path);
    /// Add to club: appends the entries of the last Compute to a club file (an existing one,
    /// or a new one) as a section named by the user, one copy.
    void addToClub();
    /// Shows the profile dialog and returns whether it was accepted. Tests fill the dialog and
    /// answer here in place of showing it.
    using ProfileEditor = std::function<bool(TProfileDialog& dialog)>;
    void setProfileEditor(ProfileEditor editor);
    /// New profile section: a curved part typed as stations in the profile dialog, appended
    /// to a club file (an existing one, or a new one), which then opens in a club window.
    void newProfileSection();

    /// Exports the last computed pattern: asks for the file (suggesting a name that states the
    /// pattern, in the folder of the last export) and writes it.
    void exportPattern(TExportFormat format);
    /// Whether to go on with the pattern: true unless it is larger than any club and the
    /// user says no.
    bool confirmSize();
    void editTemplateOptions();
    /// Decoration…: opens its dialog (window-modal, deleted when closed) with a live preview on
    /// the outline; OK puts the decoration on the pattern, Cancel leaves it as it was.
    TDecorationDialog* openDecoration();
    /// View → 3D preview: a window of its own (deleted when closed) with the pattern wrapped
    /// round the club, following each Compute and decoration.
    TWrapPreview* openWrapPreview();
    /// Print template: opens the preview of the template's pages (window-modal, deleted when
    /// closed) and returns it. In the printing module (print_ui/shell_printing.cpp), as
    /// printCalibrationPage is: the window calls both through WindowPrinting().
    TTemplatePreview* openTemplatePreview();
    void printTemplate();

    /// Lets the user pick the printer for the calibration page; true when confirmed. Tests put
    /// an answer here in place of the print dialog.
    using PrinterChooser = std::function<bool(QPrinter& printer)>;
    void setPrinterChooser(PrinterChooser chooser);
    /// Calibrate printer: asks for the two measured rulers, printing the calibration page first
    /// when the user asks (on the printer picked), and stores the correction for that printer
    /// or a name of the user's own.
    void calibratePrinter();
    /// Prints the calibration page on the printer the user picks (starting at `printer`);
    /// returns its name, empty when cancelled. Throws TFailure for a file.
    QString printCalibrationPage(const QString& printer);

    /// How many clubs File → Recent clubs lists.
    static constexpr int MaxRecentClubs = 8;
    /// The club files opened or added to last, newest first, at most MaxRecentClubs.
    QStringList recentClubs() const;
    /// Opens a club of the list; one no longer there is told and taken off the list.
    void openRecentClub(const QString& path);
    /// Puts the window at the size and place it had when last closed; false when none is
    /// remembered (the caller shows it maximised).
    bool restoreRemembered();

  public slots:
    /// Shows a word on what was done in the status bar, until the next one.
    void tell(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QAction* addAction(QMenu* menu, const char* name, const QString& text,
                       std::function<void()> handler);
    void followPrintButton();
    enum class TFileUse { Write, Append, Read };
    QString chooseFile(const QString& title, const QString& suggested, const QString& filter,
                       TFileUse use = TFileUse::Write);
    QString pickFile(const QString& title, const QString& suggested, const QString& filter,
                     TFileUse use);
    std::optional<QString> askText(const QString& title, const QString& label, const QString& text);
    void showZoom(double zoom);
    void rememberClub(const QString& path);
    void forgetClub(const QString& path);
    void fillRecentClubs();

    TFMain* form_;
    QScrollArea* scroll_;
    QWidget* printButton_;
    QMenu* recentMenu_;
    QLabel* zoomLabel_;
    /// Enabled only while the form holds a pattern it can print, as its Print button is.
    QList<QAction*> patternActions_;
    FileChooser fileChooser_;
    FileChooser openFileChooser_;
    TextAsker textAsker_;
    SizeAsker sizeAsker_;
    ReplaceAsker replaceAsker_;
    ProfileEditor profileEditor_;
    PrinterChooser printerChooser_;
};

} // namespace clubdeco::ui
