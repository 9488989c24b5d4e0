// The main window: menus, the scroll area around the form, the status bar, the exports and the
// Help pages.
#include "ui/main_shell.h"

#include "club/club_job.h"
#include "club/section.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "layout/page_fit.h"
#include "platform/file_output.h"
#include "ui/application.h"
#include "ui/background_work.h"
#include "ui/calibration_dialog.h"
#include "ui/club_append.h"
#include "ui/club_editor.h"
#include "ui/club_window.h"
#include "ui/decoration_dialog.h"
#include "ui/fit_question.h"
#include "ui/help.h"
#include "ui/outline_view.h"
#include "ui/preferences.h"
#include "ui/profile_dialog.h"
#include "ui/settings.h"
#include "ui/status_text.h"
#include "ui/template_options.h"
#include "ui/window_printing.h"
#include "ui/wrap_preview.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace clubdeco::ui {

namespace {

const char* const GeometryKey = "window/geometry";
const char* const RecentClubsKey = "files/recentClubs";

} // namespace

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
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName("FileMenu");
    addAction(file, "OpenClub", tr("Open c&lub…"), [this] { openClub(); });
    recentMenu_ = file->addMenu(tr("Rece&nt clubs"));
    recentMenu_->setObjectName("RecentClubs");
    connect(recentMenu_, &QMenu::aboutToShow, this, &TMainShell::fillRecentClubs);
    fillRecentClubs();
    patternActions_ << addAction(file, "AddToClub", tr("&Add to club…"), [this] { addToClub(); });
    addAction(file, "NewProfileSection", tr("Ne&w profile section…"),
              [this] { newProfileSection(); });
    file->addSeparator();
    patternActions_ << addAction(file, "ExportSvg", tr("Export &SVG…"),
                                 [this] { exportPattern(TExportFormat::Svg); });
    patternActions_ << addAction(file, "ExportDxf", tr("Export &DXF…"),
                                 [this] { exportPattern(TExportFormat::Dxf); });
    patternActions_ << addAction(file, "ExportPdf", tr("&Export PDF…"),
                                 [this] { exportPattern(TExportFormat::Pdf); });
    file->addSeparator();
    patternActions_ << addAction(file, "PrintTemplate", tr("Print &template…"),
                                 [this] { printTemplate(); });
    addAction(file, "TemplateOptions", tr("Template &options…"), [this] { editTemplateOptions(); });
    addAction(file, "Decoration", tr("Decorat&ion…"), [this] { openDecoration(); });
    addAction(file, "CalibratePrinter", tr("Calibrate p&rinter…"), [this] { calibratePrinter(); });
    addAction(file, "Preferences", tr("Pre&ferences…"),
              [this] { TPreferencesDialog(this).exec(); });
    file->addSeparator();
    QAction* quit = addAction(file, "Quit", tr("&Quit"), [this] { close(); });
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The drawing area's zoom; the shortcuts work wherever the focus is in the window.
    TOutlineView& view = form_->outlineView();
    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    viewMenu->setObjectName("ViewMenu");
    QAction* zoomIn = addAction(viewMenu, "ZoomIn", tr("Zoom &in"), [&view] { view.zoomIn(); });
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomOut = addAction(viewMenu, "ZoomOut", tr("Zoom &out"), [&view] { view.zoomOut(); });
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    addAction(viewMenu, "ZoomToFit", tr("Zoom to &fit"), [&view] { view.zoomToFit(); });
    QAction* actual = addAction(viewMenu, "ActualSize", tr("&Actual size (15 px/cm)"),
                                [&view] { view.actualSize(); });
    actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    viewMenu->addSeparator();
    addAction(viewMenu, "WrapPreview", tr("&3D preview"), [this] { openWrapPreview(); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName("HelpMenu");
    addAction(help, "MeasureHelp", tr("How to &measure a club"),
              [this] { MakeMeasureHelp(this)->exec(); });
    addAction(help, "ShortcutsHelp", tr("&Keyboard shortcuts"),
              [this] { MakeShortcutsHelp(this)->exec(); });
    addAction(help, "About", tr("&About clubdeco"), [this] { MakeAbout(this)->exec(); });

    // The menu follows the Print button, enabled exactly while the form holds a pattern.
    printButton_ = form_->findChild<QPushButton*>("BPrint");
    printButton_->installEventFilter(this);
    followPrintButton();

    // The zoom stays in view; what a handler did is told beside it until the next word.
    statusBar()->setObjectName("StatusBar");
    zoomLabel_ = new QLabel(statusBar());
    zoomLabel_->setObjectName("ZoomLabel");
    statusBar()->addPermanentWidget(zoomLabel_);
    showZoom(view.zoom());
    connect(&view, &TOutlineView::zoomChanged, this, &TMainShell::showZoom);
    connect(form_, &TFMain::statusMessage, this, &TMainShell::tell);

    // The form's designed client area between the menu bar and the status bar; its smallest
    // size likewise.
    const int bars = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    setMinimumSize(460, 160 + bars);
    move(restored);
    resize(460, 169 + bars);
}

QString ZoomText(double zoom) {
    const double percent = zoom * 100;
    // Whole percents down to 10 %, then two significant digits; never an exponent.
    QString number;
    if (percent >= 9.5) {
        number = QString::number(std::round(percent), 'f', 0);
    } else {
        const int decimals = std::clamp(1 - int(std::floor(std::log10(percent))), 1, 8);
        number = QString::number(percent, 'f', decimals);
    }
    number.replace('.', QString::fromStdString(DecimalSeparator()));
    return QCoreApplication::translate("clubdeco::ui::TMainShell", "Zoom %1 %").arg(number);
}

void TMainShell::showZoom(double zoom) {
    zoomLabel_->setText(ZoomText(zoom));
}

void TMainShell::tell(const QString& text) {
    statusBar()->showMessage(text);
}

bool TMainShell::restoreRemembered() {
    QByteArray geometry;
    try {
        geometry = UserSettings()->value(GeometryKey).toByteArray();
    } catch (const std::exception&) {
        return false; // a settings file that cannot be read is told when the window saves
    }
    return !geometry.isEmpty() && restoreGeometry(geometry);
}

void TMainShell::closeEvent(QCloseEvent* event) {
    // A club window with unsaved changes asks first; its Cancel keeps everything open.
    for (TClubWindow* club : findChildren<TClubWindow*>()) {
        if (club->isVisible() && !club->close()) {
            event->ignore();
            return;
        }
    }
    // The size and place the user gave the window, for the next start; never the entries.
    RunHandler([this] {
        const auto settings = UserSettings();
        settings->setValue(GeometryKey, saveGeometry());
        SyncUserSettings(*settings);
    });
    QMainWindow::closeEvent(event);
}

QStringList TMainShell::recentClubs() const {
    QStringList list = UserSettings()->value(RecentClubsKey).toStringList();
    list.removeAll(QString());
    return list.mid(0, MaxRecentClubs);
}

void TMainShell::rememberClub(const QString& path) {
    QStringList list = recentClubs();
    const QString file = QFileInfo(path).absoluteFilePath();
    list.removeAll(file);
    list.prepend(file);
    const auto settings = UserSettings();
    settings->setValue(RecentClubsKey, list.mid(0, MaxRecentClubs));
    SyncUserSettings(*settings);
}

void TMainShell::forgetClub(const QString& path) {
    QStringList list = recentClubs();
    list.removeAll(path);
    const auto settings = UserSettings();
    settings->setValue(RecentClubsKey, list);
    SyncUserSettings(*settings);
}

void TMainShell::fillRecentClubs() {
    recentMenu_->clear();
    QStringList list;
    try {
        list = recentClubs();
    } catch (const std::exception&) {
        // A settings file that cannot be read is told when something is saved.
    }
    if (list.isEmpty()) {
        recentMenu_->addAction(tr("No recent clubs"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < list.size(); ++i) {
        const QString path = list[i];
        // The access keys 1-9 pick a club; C and P stay the form's.
        QAction* item = recentMenu_->addAction(
            QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace("&", "&&")));
        item->setObjectName(QString("RecentClub%1").arg(i + 1));
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this,
                [this, path] { RunHandler([&] { openRecentClub(path); }); });
    }
}

void TMainShell::openRecentClub(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        // Moved, renamed or deleted since: told, and taken off the list.
        forgetClub(path);
        throw TFailure(tr("%1: the club file is no longer there; it was taken off the recent clubs")
                           .arg(path)
                           .toStdString());
    }
    showClub(path);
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

void TMainShell::setOpenFileChooser(FileChooser chooser) {
    openFileChooser_ = std::move(chooser);
}

void TMainShell::setProfileEditor(ProfileEditor editor) {
    profileEditor_ = std::move(editor);
}

void TMainShell::setTextAsker(TextAsker asker) {
    textAsker_ = std::move(asker);
}

QString TMainShell::chooseFile(const QString& title, const QString& suggested,
                               const QString& filter, TFileUse use) {
    QString path = pickFile(title, suggested, filter, use);
    // A read-only file is replaced only when the user says so, as --force does.
    if (use == TFileUse::Write && !path.isEmpty() &&
        IsReadOnlyFile(QFile::encodeName(path).toStdString())) {
        const QString question =
            tr("%1 is read-only. Replace it?").arg(QDir::toNativeSeparators(path));
        const bool replace =
            replaceAsker_
                ? replaceAsker_(question)
                : QMessageBox::question(this, title, question, QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::No) == QMessageBox::Yes;
        if (!replace) {
            return {};
        }
    }
    return path;
}

void TMainShell::setReplaceAsker(ReplaceAsker asker) {
    replaceAsker_ = std::move(asker);
}

QString TMainShell::pickFile(const QString& title, const QString& suggested, const QString& filter,
                             TFileUse use) {
    const FileChooser& chooser = use == TFileUse::Read ? openFileChooser_ : fileChooser_;
    if (chooser) {
        return chooser(title, suggested, filter);
    }
    QFileDialog dialog(this, title, suggested, filter);
    if (use == TFileUse::Read) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Appending replaces nothing: an existing club file is what the user looks for.
        if (use == TFileUse::Append) {
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        }
    }
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

void TMainShell::setSizeAsker(SizeAsker asker) {
    sizeAsker_ = std::move(asker);
}

bool TMainShell::confirmSize() {
    const auto warning = JobSizeWarning(Decoration, form_->patternJob());
    if (!warning) {
        return true;
    }
    return sizeAsker_ ? sizeAsker_(*warning) : TQtFitQuestion(this).ConfirmSize(*warning);
}

std::optional<QString> TMainShell::askText(const QString& title, const QString& label,
                                           const QString& text) {
    if (textAsker_) {
        return textAsker_(title, label, text);
    }
    bool ok = false;
    const QString answer = QInputDialog::getText(this, title, label, QLineEdit::Normal, text, &ok);
    return ok ? std::optional(answer) : std::nullopt;
}

void TMainShell::exportPattern(TExportFormat format) {
    const auto& entries = form_->computedEntries();
    if (!entries || !printButton_->isEnabled()) {
        return; // nothing computed that the entries still show
    }
    if (!confirmSize()) {
        return;
    }
    const QString extension = ExtensionOf(format);
    const QString name =
        SuggestedFileName(entries->diameter1, entries->diameter2, entries->distance,
                          QString::fromStdString(DecimalSeparator()), extension);
    const QString upper = extension.toUpper();
    const QString path =
        chooseFile(tr("Export %1").arg(upper), QDir(RememberedFolder()).filePath(name),
                   tr("%1 files (*.%2)").arg(upper, extension));
    if (path.isEmpty()) {
        return;
    }
    RememberFolderOf(path);
    // The drawing never replaces the artwork it carries, through any link or other name.
    const QString artwork = form_->decoration().artwork;
    if (!artwork.isEmpty() && IsSameFile(QFile::encodeName(path).toStdString(),
                                         QFile::encodeName(artwork).toStdString())) {
        throw TFailure(tr("Cannot write '%1': it is the artwork of the decoration (%2)")
                           .arg(path, artwork)
                           .toStdString());
    }
    TTemplateJob job = form_->patternJob();
    if (FormatToWrite(format, path) == TExportFormat::Pdf) {
        TTemplateOptions::Load().askPdfMarks(job);
    }
    // Planned and drawn on a worker; the file appears only once complete, so a Cancel leaves
    // no file and an earlier one as it was.
    std::vector<std::string> cutFiles;
    int pages = 0;
    bool written = false;
    const bool finished =
        RunInBackground(this, tr("Exporting %1…").arg(upper), [&] {
            pages = ExportPattern(format, path, job, &cutFiles);
            written = true;
        });
    if (!finished && !written) {
        tell(tr("Export cancelled: nothing was written"));
        return;
    }
    // A Cancel that came once the file was complete is too late: it is written.
    tell(SavedText(path, pages, cutFiles));
}

void TMainShell::printTemplate() {
    if (!printButton_->isEnabled()) {
        return;
    }
    if (!confirmSize()) {
        return;
    }
    WindowPrinting().OpenTemplatePreview(*this);
}

void TMainShell::setPrinterChooser(PrinterChooser chooser) {
    printerChooser_ = std::move(chooser);
}

void TMainShell::calibratePrinter() {
    // The measurements can be entered without printing the page again: printing it is a
    // button of the dialog.
    TCalibrationDialog dialog(WindowPrinting().FormPrinterName(*form_), this);
    dialog.setPagePrinter([this](const QString& printer) {
        return WindowPrinting().PrintCalibrationPage(*this, printer);
    });
    if (dialog.exec() != QDialog::Accepted || !dialog.stored()) {
        return;
    }
    const QString name = dialog.printer();
    const QString factors = QString::fromStdString(DescribeCorrection(*dialog.stored()));
    QMessageBox::information(
        this, tr("Printer calibrated"),
        WindowPrinting().PrinterNames().contains(name)
            ? tr("Every print to %1 now applies the correction %2.").arg(name, factors)
            : tr("PDFs exported for %1 (clubdeco export --correct-for \"%1\") now apply the "
                 "correction %2.")
                  .arg(name, factors));
}

void TMainShell::openClub() {
    const QString path =
        chooseFile(tr("Open club"), RememberedFolder(), tr("Club files (*.json)"), TFileUse::Read);
    if (path.isEmpty()) {
        return;
    }
    RememberFolderOf(path);
    showClub(path);
}

namespace {

// The text of the club file at `path` that a section is to be added to; nullopt when there is
// none yet. Refused before anything is asked: a file that Open club would refuse (its syntax,
// its fields, a section that cannot exist) stays as it is.
std::optional<std::string> clubToAppendTo(const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    const QFileInfo info(path);
    if (!info.exists()) {
        return std::nullopt;
    }
    if (!info.isFile()) {
        throw TFailure(file + ": is not a club file but a folder or a device");
    }
    // A read-only club file stays as it is: the command line refuses one too.
    if (IsReadOnlyFile(file)) {
        throw TFailure(QCoreApplication::translate("clubdeco::ui::TMainShell",
                                                   "%1: is read-only: nothing was added")
                           .arg(path)
                           .toStdString());
    }
    // Refused before anything is asked: a file that Open club would refuse (its syntax, its
    // fields, a section that cannot exist) stays as it is.
    std::string text = club::ReadClubText(file);
    club::ClubJobOf(club::ParseClub(text, file));
    return text;
}

// A new club is named after its file, as "summer.json" holds the club "summer".
QString newClubName(const QFileInfo& info) {
    return info.completeBaseName().trimmed().isEmpty() ? QString("club") : info.completeBaseName();
}

} // namespace

TClubWindow* TMainShell::showClub(const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    // The very bytes the job is read from are the ones the window edits.
    std::string text = club::ReadClubText(file);
    club::TClubJob job = club::ClubJobOf(club::ParseClub(text, file));
    auto* window = new TClubWindow(
        std::move(job),
        [this](const QString& title, const QString& suggested, const QString& filter) {
            return chooseFile(title, suggested, filter);
        },
        *form_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &TClubWindow::statusMessage, this, &TMainShell::tell);
    {
        TClubEditor* editor = window->editFile(path, std::move(text));
        editor->setTextAsker([this](const QString& title, const QString& label,
                                    const QString& text) { return askText(title, label, text); });
        editor->setForm({[this] {
                             const TFMain::TEntryTexts entries = form_->entries();
                             return TClubEditor::TFormEntries{entries.diameter1, entries.diameter2,
                                                              entries.distance};
                         },
                         [this](const TClubEditor::TFormEntries& entries) {
                             form_->setEntries(entries.diameter1, entries.diameter2,
                                               entries.distance);
                         }});
    }
    window->show();
    rememberClub(path);
    return window;
}

void TMainShell::addToClub() {
    const auto& entries = form_->computedEntries();
    if (!entries || !printButton_->isEnabled()) {
        return; // nothing computed that the entries still show
    }
    const QString path =
        chooseFile(tr("Add to club"), QDir(RememberedFolder()).filePath("club.json"),
                   tr("Club files (*.json)"), TFileUse::Append);
    if (path.isEmpty()) {
        return;
    }
    RememberFolderOf(path);
    const std::string file = QFile::encodeName(path).toStdString();
    const QFileInfo info(path);
    const std::optional<std::string> earlier = clubToAppendTo(path);
    const std::string separator = DecimalSeparator();
    TNewSection section;
    section.diameter1 = entries->diameter1.toStdString();
    section.diameter2 = entries->diameter2.toStdString();
    section.distance = entries->distance.toStdString();
    // The window's decoration goes with it, as the club file's fields write it.
    const TDecorationOptions& decoration = form_->decoration();
    section.stripes = decoration.stripes;
    section.bands = decoration.bands;
    section.notches = decoration.notches;
    section.spiral = decoration.spiral;
    if (!decoration.artwork.isEmpty()) {
        // Named from the club file's folder when it lies there, so that the two move together.
        const QString absolute = QFileInfo(decoration.artwork).absoluteFilePath();
        const QString relative = info.absoluteDir().relativeFilePath(absolute);
        const QString named = relative.startsWith("..") ? absolute : relative;
        section.artwork =
            club::TClubArtwork{QFile::encodeName(named).toStdString(), decoration.wrap};
    }
    const QString clubName = newClubName(info);
    std::string text;
    QString name;
    for (;;) {
        const auto answer = askText(
            tr("Add to club"), tr("Name of the new section in %1:").arg(info.fileName()), name);
        if (!answer) {
            return;
        }
        name = answer->trimmed();
        if (name.isEmpty()) {
            TApplication::instance()->handleFailure(
                TFailure(tr("A section needs a name").toStdString()));
            continue;
        }
        section.name = name.toStdString();
        try {
            text = earlier ? AppendSection(*earlier, file, section, separator)
                           : NewClubText(clubName.toStdString(), section, separator);
            break;
        } catch (const TDuplicateSection& duplicate) {
            // Another name, then.
            TApplication::instance()->handleFailure(duplicate);
        }
    }
    // The new section must compute to what the window shows, or nothing is written.
    const club::TClub club = club::ParseClub(text, file);
    const TDecoration added = club::ComputeClubSection(club.sections.back(), file).result.record;
    if (added.UpDist != Decoration.UpDist || added.BigR != Decoration.BigR ||
        added.SideA != Decoration.SideA || added.SideB != Decoration.SideB ||
        added.W != Decoration.W) {
        throw TFailure(file + ": the section would not compute to the window's results; "
                              "nothing was written");
    }
    try {
        WriteFileReplacing(file, text);
    } catch (const TOutputFailure& failure) {
        throw TFailure(failure.what());
    }
    rememberClub(path);
    TApplication::instance()->showNotice(
        tr("The section '%1' is now the last of %2").arg(name, info.fileName()));
}

void TMainShell::newProfileSection() {
    TProfileDialog dialog(this);
    const auto edit = [&] {
        return profileEditor_ ? profileEditor_(dialog) : dialog.exec() == QDialog::Accepted;
    };
    // Whatever goes wrong with the file, the dialog comes back with every station as typed:
    // a used name is changed there, a file that cannot take the section is chosen anew.
    QString path;
    for (;;) {
        if (!edit()) {
            return;
        }
        if (path.isEmpty()) {
            path = chooseFile(tr("New profile section"),
                              QDir(RememberedFolder()).filePath("club.json"),
                              tr("Club files (*.json)"), TFileUse::Append);
            if (path.isEmpty()) {
                return;
            }
            RememberFolderOf(path);
        }
        const std::string file = QFile::encodeName(path).toStdString();
        try {
            const std::optional<std::string> earlier = clubToAppendTo(path);
            const std::vector<TJsonMember> members = dialog.members();
            const std::string text =
                earlier ? AppendSectionMembers(*earlier, file, members)
                        : NewClubTextOfMembers(newClubName(QFileInfo(path)).toStdString(), members);
            // The club with its new section must compute as Open club computes it, or
            // nothing is written.
            club::ClubJobOf(club::ParseClub(text, file));
            try {
                WriteFileReplacing(file, text);
            } catch (const TOutputFailure& failure) {
                throw TFailure(failure.what());
            }
            break;
        } catch (const TDuplicateSection& duplicate) {
            TApplication::instance()->handleFailure(duplicate);
        } catch (const TFailure& failure) {
            TApplication::instance()->handleFailure(failure);
            path.clear();
        }
    }
    rememberClub(path);
    showClub(path);
}

TDecorationDialog* TMainShell::openDecoration() {
    auto* dialog = new TDecorationDialog(
        form_->decoration(),
        [this](const TDecorationOptions& options) { return form_->decoratedShape(options); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &TDecorationDialog::previewChanged, this,
            [this](const std::optional<TTemplate>& shape) { form_->previewDecoration(shape); });
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        RunHandler([&] {
            if (result == QDialog::Accepted) {
                form_->setDecoration(dialog->options());
                tell(tr("Decoration set: Print and the exports follow it"));
            } else {
                form_->previewDecoration(std::nullopt);
            }
        });
    });
    dialog->open();
    return dialog;
}

TWrapPreview* TMainShell::openWrapPreview() {
    auto* window = new QDialog(this);
    window->setObjectName("WrapPreviewWindow");
    window->setWindowTitle(tr("3D preview"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(window);
    auto* preview = new TWrapPreview(window);
    preview->setObjectName("wrapPreview");
    preview->setMinimumSize(320, 400);
    layout->addWidget(preview);
    preview->setTemplate(form_->wrappedShape());
    connect(form_, &TFMain::wrappedShapeChanged, preview,
            [this, preview] { preview->setTemplate(form_->wrappedShape()); });
    window->show();
    return preview;
}

void TMainShell::editTemplateOptions() {
    TTemplateOptionsDialog dialog(TTemplateOptions::Load(), this);
    dialog.exec();
}

} // namespace clubdeco::ui
