// The club window: a club file's sections in a table, with their entries, results and areas,
// exported or printed all together with the template options, as `clubdeco export --club` and
// `print --club` do.
#pragma once

#include "club/club_job.h"
#include "layout/paper.h"
#include "ui/pattern_export.h"
#include "ui/template_options.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;

namespace clubdeco::ui {

/// Where a club's templates go, from the template options: pages `widthMm` × `heightMm`
/// with the options' margin, never less than `leastMarginMm` (what the device needs) nor a
/// club's own margin, and the options' layout for templates too large for a page. Every
/// template option that planning takes is set here, in one place.
club::TClubSheetsRequest ClubSheetsRequest(const TTemplateOptions& options, double widthMm,
                                           double heightMm, double leastMarginMm);

/// The paper of a club's file: the options' paper, else A4.
TPaperSize ClubFilePaper(const TTemplateOptions& options);

/// Plans a club's sheets, as club::PlanClubJob does; the window's runs on a worker with progress
/// and Cancel (PlanInBackground) and throws club::TPackingStopped when cancelled.
using TClubPlanner =
    std::function<club::TClubSheets(const club::TClubJob&, const club::TClubSheetsRequest&)>;

/// Writes every sheet of the club to `path`: SVG and DXF hold the sheets side by side in one
/// drawing, a PDF has a page a sheet, as `clubdeco export --club` writes them. The file
/// appears only when complete; a failure (TFailure) leaves an earlier one untouched. Returns
/// the PDF's pages; 0 for a drawing. The sheets are planned by `plan` before the file is begun.
/// The options' output (cut lines only, mirrored) applies to every format; print and cut to a
/// PDF, whose cut files are written beside it and named in `cutFiles`; a roll width to SVG and
/// DXF.
int ExportClub(const club::TClubJob& job, TExportFormat format, const QString& path,
               const TTemplateOptions& options, const TClubPlanner& plan = club::PlanClubJob,
               std::vector<std::string>* cutFiles = nullptr);

/// A file name from the club's name, such as "Practice_club_52_cm.svg": letters, digits, ".",
/// "-" and "+" kept, anything else "_".
QString ClubFileName(const std::string& clubName, const QString& extension);

class TClubPreview;
class TFMain;
class TClubEditor;

class TClubWindow : public QDialog {
    Q_OBJECT

  public:
    /// Asks for the file to write, as the main window's exports do; empty when cancelled.
    using FileChooser = std::function<QString(const QString& title, const QString& suggested,
                                              const QString& filter)>;

    /// Shows `job`; its exports ask `chooser` for their files, and its print starts from the
    /// set-up of the printer of `form` (the main window's).
    TClubWindow(club::TClubJob job, FileChooser chooser, TFMain& form, QWidget* parent = nullptr);

    const club::TClubJob& job() const { return job_; }
    QTableWidget& table() { return *table_; }
    /// "Total area, all copies: … cm²".
    QString totalText() const;

    /// Asks for a file and writes every sheet in `format` with the current template options.
    void exportClub(TExportFormat format);
    /// Opens the preview of every sheet (window-modal, deleted when closed) and returns it.
    /// Without a printer to print to, throws TFailure before anything is packed. In the
    /// printing module (print_ui/club_preview.cpp): the window calls it through
    /// WindowPrinting().
    TClubPreview* openPreview();

    /// Lets the user edit the club in the file at `path`, whose bytes `text` the job was read
    /// from; exports ask the window's chooser for the file to save as. Returns the panel.
    TClubEditor* editFile(const QString& path, std::string text);
    /// The editing panel; null while the window only shows its club.
    TClubEditor* editor() const { return editor_; }
    /// Sets member `key` of the file's section `section` (from 0) to `jsonText`, JSON text
    /// (empty: removes it), as every edit does: read back, shown and marked unsaved. Throws
    /// TFailure with the reason when the club would be refused.
    void setSectionMember(int section, const std::string& key, const std::string& jsonText);
    /// Asks whether to save the changes before closing: QMessageBox::Save, Discard or
    /// Cancel. Tests put an answer here in place of the question box.
    using UnsavedAsker = std::function<int()>;
    void setUnsavedAsker(UnsavedAsker asker) { askUnsaved_ = std::move(asker); }

    /// Closing asks about unsaved changes (Cancel keeps the window open) and remembers the
    /// window's size for the next club window.
    void done(int result) override;

  signals:
    /// What an export did, for the main window's status bar ("Saved club.pdf, 3 pages").
    void statusMessage(const QString& text);

  private:
    void fillTable();
    void showTitle(bool modified);

    club::TClubJob job_;
    FileChooser chooser_;
    TFMain& form_;
    QTableWidget* table_;
    QLabel* total_;
    TClubEditor* editor_ = nullptr;
    UnsavedAsker askUnsaved_;
};

} // namespace clubdeco::ui
