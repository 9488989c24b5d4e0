// The club window and the club's exports through the command line's code: the club library
// plans and draws, the vector writers and the Qt page commands write. Its preview and print
// are in the printing module (print_ui/club_preview.cpp).
#include "ui/club_window.h"

#include "club/club_sheets.h"
#include "club/packing_report.h"
#include "club/section.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/svg_writer.h"
#include "platform/file_output.h"
#include "qt/pdf_commands.h"
#include "qt/template_output.h"
#include "ui/application.h"
#include "ui/background_work.h"
#include "ui/club_editor.h"
#include "ui/settings.h"
#include "ui/status_text.h"
#include "ui/translations.h"
#include "ui/window_printing.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace clubdeco::ui {

namespace {

// What WritePagesPdf keeps free round its pages, as a printer would.
constexpr double PdfEdgeMm = 10;

} // namespace

club::TClubSheetsRequest ClubSheetsRequest(const TTemplateOptions& options, double widthMm,
                                           double heightMm, double leastMarginMm) {
    // The options as the command line takes them: the same layout, overlap, tab and margin.
    return club::ClubSheetsRequestFor(options.job(""), widthMm, heightMm, leastMarginMm, false,
                                      "the");
}

TPaperSize ClubFilePaper(const TTemplateOptions& options) {
    if (!options.paper.isEmpty()) {
        if (const auto paper = PaperByName(options.paper.toStdString())) {
            return *paper;
        }
    }
    return *PaperByName("a4");
}

int ExportClub(const club::TClubJob& job, TExportFormat format, const QString& path,
               const TTemplateOptions& options, const TClubPlanner& plan,
               std::vector<std::string>* cutFiles) {
    // The file system takes names in the locale's encoding, as Qt's own file classes do.
    const std::string file = QFile::encodeName(path).toStdString();
    const TPaperSize paper = ClubFilePaper(options);
    format = FormatToWrite(format, path);
    TTemplateJob request = options.job("");
    if (format == TExportFormat::Pdf) {
        options.askPdfMarks(request);
        // Planned on the PDF's own frame (the paper, 10 mm kept from its edge) before the file
        // is begun.
        const club::TClubSheets sheets =
            plan(job, club::ClubSheetsRequestFor(request, paper.widthMm, paper.heightMm, PdfEdgeMm,
                                                 false, paper.name));
        WritePagesPdf(
            [&](TPageSurface& surface, const TPageFrame&) {
                TOutputFilter filtered(surface, request.output);
                club::DrawClubSheets(filtered, job.templates, sheets);
            },
            file, paper.widthMm, paper.heightMm, club::ClubJobTitle(job));
        for (std::string& cut : WriteCutFiles(request.output, file)) {
            if (cutFiles != nullptr) {
                cutFiles->push_back(std::move(cut));
            }
        }
        return static_cast<int>(sheets.pageCount());
    }
    // A drawing for cutting has no printer's edge to keep away from; on a roll, it is as long
    // as the templates need.
    const bool roll = options.rollWidthMm > 0;
    if (roll && request.kind == TLayoutKind::Tiles) {
        throw TFailure(
            QCoreApplication::translate("clubdeco::ui::TClubWindow",
                                        "Tiles need pages of paper: on a roll, choose pieces or "
                                        "the one-page layout in Template options.")
                .toStdString());
    }
    const club::TClubSheetsRequest sheetsRequest =
        club::ClubSheetsRequestFor(request, roll ? options.rollWidthMm : paper.widthMm,
                                   roll ? 0 : paper.heightMm, 0, roll, roll ? "roll" : paper.name);
    // A drawing no vector file holds is refused before the packing's work.
    club::CheckDrawingFits(job, sheetsRequest);
    const club::TClubSheets sheets = plan(job, sheetsRequest);
    club::WriteClubDrawing(job, sheets, format == TExportFormat::Svg, file, request.output);
    return 0;
}

QString ClubFileName(const std::string& clubName, const QString& extension) {
    QString name;
    for (const QChar c : QString::fromStdString(clubName).trimmed()) {
        const bool safe = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                          (c >= u'A' && c <= u'Z') || c == u'.' || c == u'-' || c == u'+';
        name += safe ? c : QChar(u'_');
    }
    // Well below the 255 bytes most file systems allow; never a hidden file or "..".
    constexpr int Longest = 60;
    name = name.left(Longest);
    while (name.startsWith(u'.')) {
        name[0] = u'_';
    }
    return (name.isEmpty() ? QString("club") : name) + "." + extension;
}

namespace {

QString endText(const club::TSectionEnd& end) {
    // A circumference is marked: the decorator measured it round the club.
    return (end.kind == club::TEndKind::Circumference ? "C " : "") +
           QString::fromStdString(end.text);
}

QString number(double value) {
    return QString::fromStdString(FormatNumber(value));
}

// The template's shape in the window's language; the files keep the command line's word.
QString shapeName(TTemplateKind kind) {
    switch (kind) {
    case TTemplateKind::Rectangle:
        return QCoreApplication::translate("clubdeco::ui::TClubWindow", "rectangle");
    case TTemplateKind::Gore:
        return QCoreApplication::translate("clubdeco::ui::TClubWindow", "gore");
    case TTemplateKind::Stripe:
        return QCoreApplication::translate("clubdeco::ui::TClubWindow", "stripe");
    case TTemplateKind::Sector:
        break;
    }
    return QCoreApplication::translate("clubdeco::ui::TClubWindow", "sector");
}

// A length in centimetres as the table shows it: millimetres to a hundredth, as a ruler is read.
const char* const ClubWindowGeometryKey = "clubWindow/geometry";

QString length(double cm) {
    return MillimetreText(cm * 10);
}

} // namespace

TClubWindow::TClubWindow(club::TClubJob job, FileChooser chooser, TFMain& form, QWidget* parent)
    : QDialog(parent), job_(std::move(job)), chooser_(std::move(chooser)), form_(form) {
    setObjectName("ClubWindow");
    const QString name = QString::fromStdString(job_.club.name);
    showTitle(false);
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(name, this);
    title->setObjectName("ClubName");
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    table_ = new QTableWidget(this);
    table_->setObjectName("ClubSections");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    layout->addWidget(table_);

    total_ = new QLabel(this);
    total_->setObjectName("ClubTotal");
    total_->setTextFormat(Qt::PlainText);
    layout->addWidget(total_);

    // No access key C or P: the main window's Alt+C and Alt+P stay Compute and Print.
    auto* buttons = new QDialogButtonBox(this);
    const auto add = [&](const char* objectName, const QString& text, std::function<void()> run) {
        QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
        button->setObjectName(objectName);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [run = std::move(run)] { RunHandler(run); });
    };
    add("ClubExportSvg", tr("Export &SVG…"), [this] { exportClub(TExportFormat::Svg); });
    add("ClubExportDxf", tr("Export &DXF…"), [this] { exportClub(TExportFormat::Dxf); });
    add("ClubExportPdf", tr("&Export PDF…"), [this] { exportClub(TExportFormat::Pdf); });
    add("ClubPrint", tr("P&rint all…"), [this] { WindowPrinting().OpenClubPreview(*this); });
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName("ClubClose");
    close->setText(tr("Close"));
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    fillTable();
    // Wide enough for every column where the screen allows.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int widest = screen != nullptr ? screen->availableGeometry().width() - 40 : 1200;
    const int wanted = table_->horizontalHeader()->length() + table_->frameWidth() * 2 +
                       layout->contentsMargins().left() + layout->contentsMargins().right() + 4;
    resize(std::min(widest, wanted), 360);
    // The size the user gave it last time, where one is remembered.
    try {
        const QByteArray geometry = UserSettings()->value(ClubWindowGeometryKey).toByteArray();
        if (!geometry.isEmpty()) {
            restoreGeometry(geometry);
        }
    } catch (const std::exception&) {
        // A settings file that cannot be read is told when the window saves.
    }
}

void TClubWindow::showTitle(bool modified) {
    // A mark of unsaved changes after the name, as editors show it.
    setWindowTitle(tr("Club: %1").arg(QString::fromStdString(job_.club.name)) +
                   (modified ? "*" : ""));
}

TClubEditor* TClubWindow::editFile(const QString& path, std::string text) {
    editor_ = new TClubEditor(
        path, std::move(text), job_, *table_,
        [this](club::TClubJob job) {
            job_ = std::move(job);
            fillTable();
        },
        this);
    editor_->setFileChooser(chooser_);
    connect(editor_, &TClubEditor::modifiedChanged, this, &TClubWindow::showTitle);
    connect(editor_, &TClubEditor::statusMessage, this, &TClubWindow::statusMessage);
    // Below the table and its total, above the window's buttons; it scrolls in a window made
    // small rather than keep the window from being made small.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ClubEditorArea");
    scroll->setWidget(editor_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // As tall as the panel where there is room, the table taking the rest.
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    scroll->setMaximumHeight(editor_->sizeHint().height() +
                             scroll->horizontalScrollBar()->sizeHint().height());
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->count() - 1, scroll);
    try {
        if (!UserSettings()->contains(ClubWindowGeometryKey)) {
            resize(width(), height() + editor_->sizeHint().height());
        }
    } catch (const std::exception&) {
        // A settings file that cannot be read is told when the window saves.
    }
    return editor_;
}

void TClubWindow::setSectionMember(int section, const std::string& key,
                                   const std::string& jsonText) {
    if (editor_ == nullptr) {
        throw TFailure(tr("This club is not open for editing").toStdString());
    }
    editor_->setSectionMember(section, key, jsonText);
}

void TClubWindow::done(int result) {
    if (editor_ != nullptr && editor_->isModified()) {
        const int answer =
            askUnsaved_
                ? askUnsaved_()
                : QMessageBox::question(
                      this, windowTitle(),
                      tr("Save the changes to %1?").arg(QFileInfo(editor_->path()).fileName()),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                      QMessageBox::Save);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !editor_->save())) {
            return; // the window stays open with its changes
        }
    }
    RunHandler([this] {
        const auto settings = UserSettings();
        settings->setValue(ClubWindowGeometryKey, saveGeometry());
        SyncUserSettings(*settings);
    });
    QDialog::done(result);
}

void TClubWindow::fillTable() {
    const QStringList headers = {tr("Section"),     tr("End 1 (cm)"),     tr("End 2 (cm)"),
                                 tr("Distance"),    tr("Copies"),         tr("Shape"),
                                 tr("Upper dist."), tr("Big radius"),     tr("Side A"),
                                 tr("Side B"),      tr("Draw Vertical."), tr("Area (cm²)")};
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->horizontalHeaderItem(1)->setToolTip(
        tr("The narrow end as the file gives it: a diameter, or a circumference marked C"));
    table_->horizontalHeaderItem(2)->setToolTip(
        tr("The wide end as the file gives it: a diameter, or a circumference marked C"));
    const auto& sections = job_.club.sections;
    table_->setRowCount(static_cast<int>(sections.size()));
    double total = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const club::TClubSection& section = sections[i];
        const club::TSectionResult& r = job_.results[i];
        const bool rectangle = r.shape == TTemplateKind::Rectangle;
        const bool gore = r.shape == TTemplateKind::Gore;
        QStringList cells = {QString::fromStdString(section.name),
                             endText(section.end1),
                             endText(section.end2),
                             QString::fromStdString(section.distanceText),
                             QString::number(section.copies),
                             shapeName(r.shape)};
        if (gore) {
            // A gore of a curved part: its length along the club and its widest.
            cells << tr("Length: %1").arg(MillimetreText(r.goreLengthMm))
                  << tr("Widest: %1").arg(MillimetreText(r.goreWidthMm)) << ""
                  << ""
                  << "";
        } else if (rectangle) {
            // A cylinder unrolls to a rectangle: its width (the circumference) and height.
            cells << tr("Width: %1").arg(length(r.widthCm))
                  << tr("Height: %1").arg(length(r.record.Dist)) << ""
                  << ""
                  << "";
        } else {
            cells << length(r.record.UpDist) << length(r.record.BigR) << length(r.record.SideA)
                  << length(r.record.SideB) << length(r.record.W);
        }
        cells << number(r.areaCm2);
        // The results' whole values, in centimetres as compute gives them, on their tooltips.
        const QList<double> whole = {r.record.UpDist, r.record.BigR, r.record.SideA, r.record.SideB,
                                     r.record.W};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column >= 6 && column < 11 && !rectangle && !gore) {
                item->setToolTip(number(whole[column - 6]) + " cm");
            }
            if (column >= 3) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            table_->setItem(static_cast<int>(i), column, item);
        }
        total += r.areaCm2 * section.copies;
    }
    table_->resizeColumnsToContents();
    total_->setText(tr("Total area, all copies: %1 cm²").arg(number(total)));
}

QString TClubWindow::totalText() const {
    return total_->text();
}

void TClubWindow::exportClub(TExportFormat format) {
    const QString extension = ExtensionOf(format);
    const QString upper = extension.toUpper();
    const QString path =
        chooser_(tr("Export club as %1").arg(upper),
                 QDir(RememberedFolder()).filePath(ClubFileName(job_.club.name, extension)),
                 tr("%1 files (*.%2)").arg(upper, extension));
    if (path.isEmpty()) {
        return;
    }
    RememberFolderOf(path);
    // The drawing never replaces the club file it is drawn from, through any link or other
    // name: the command line refuses that too.
    if (editor_ != nullptr && IsSameFile(QFile::encodeName(path).toStdString(),
                                         QFile::encodeName(editor_->path()).toStdString())) {
        throw TFailure(
            tr("Cannot write '%1': it is the club file this window shows").arg(path).toStdString());
    }
    try {
        std::vector<std::string> cutFiles;
        const int pages = ExportClub(
            job_, format, path, TTemplateOptions::Load(),
            [this](const club::TClubJob& job, const club::TClubSheetsRequest& request) {
                return PlanInBackground(this, job, request);
            },
            &cutFiles);
        emit statusMessage(SavedText(path, pages, cutFiles));
    } catch (const club::TPackingStopped&) {
        emit statusMessage(tr("Export cancelled: nothing was written"));
    }
}

} // namespace clubdeco::ui
