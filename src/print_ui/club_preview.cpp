#include "print_ui/club_preview.h"

#include "club/club_sheets.h"
#include "core/failure.h"
#include "print_ui/template_preview.h"
#include "printing/commands.h"
#include "printing/qt_printer.h"
#include "qt/template_output.h"
#include "ui/application.h"
#include "ui/background_work.h"
#include "ui/main_window.h"
#include "ui/translations.h"

#include <QLabel>
#include <QLayout>
#include <QPaintEngine>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace clubdeco::ui {

std::string PrintClub(const club::TClubJob& job, QPrinter& printer, const TTemplateOptions& options,
                      int* pages, const TClubPlanner& plan) {
    // No printer, or one the system does not know, is told before minutes of packing.
    TQtPrinter(printer).CheckSelected();
    if (!options.paper.isEmpty()) {
        if (const auto paper = PaperByName(options.paper.toStdString())) {
            printer.setPageSize(QtPageSize(*paper));
        }
    }
    // Planned on the paper as the print will draw on it, before a job starts: a club that
    // cannot be laid out sends nothing to the printer.
    printer.setFullPage(true);
    const TPrinterPaper paper = PrinterPaperOf(printer);
    club::TClubSheetsRequest request =
        ClubSheetsRequest(options, paper.widthMm, paper.heightMm, paper.marginMm);
    request.paperName = "the printer's";
    request.correction = paper.correction;
    const club::TClubSheets sheets = plan(job, request);
    if (pages != nullptr) {
        *pages = static_cast<int>(sheets.pageCount());
    }
    return PrintPagesOn(
        printer,
        [&](TPageSurface& surface, const TPageFrame&) {
            TOutputFilter filtered(surface, options.job("").output);
            club::DrawClubSheets(filtered, job.templates, sheets);
        },
        club::ClubJobTitle(job));
}

TClubPreview::TClubPreview(const club::TClubJob& job, const QPrinter& like, QWidget* parent)
    : TClubPreview(PrinterLike(like), job, parent) {}

TClubPreview::TClubPreview(std::unique_ptr<QPrinter> own, const club::TClubJob& job,
                           QWidget* parent)
    : QPrintPreviewDialog(own.get(), parent), printer_(std::move(own)), job_(job) {
    setObjectName("ClubPreview");
    setWindowTitle(tr("Print club: %1").arg(QString::fromStdString(job.club.name)));
    summary_ = new QLabel(this);
    summary_->setObjectName("ClubPreviewSummary");
    summary_->setWordWrap(true);
    summary_->setMargin(6);
    summary_->setTextFormat(Qt::PlainText);
    layout()->addWidget(summary_);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TClubPreview::paintPages);
    connect(findChild<QPrintPreviewWidget*>(), &QPrintPreviewWidget::previewChanged, this,
            &TClubPreview::showSummary);
}

TClubPreview::~TClubPreview() = default;

void TClubPreview::paintPages(QPrinter* printer) {
    // A preview draws into pictures; anything else is a job on a printer or into a file.
    const QPaintEngine* engine = printer->paintEngine();
    const bool previewing = engine != nullptr && engine->type() == QPaintEngine::Picture;
    failure_.clear();
    pages_ = 0;
    try {
        const std::string notice =
            PrintClub(job_, *printer, TTemplateOptions::Load(), &pages_,
                      [this](const club::TClubJob& job, const club::TClubSheetsRequest& request) {
                          return PlanInBackground(this, job, request);
                      });
        if (!notice.empty() && !previewing && TApplication::instance() != nullptr) {
            TApplication::instance()->showNotice(QString::fromStdString(notice));
        }
    } catch (const club::TPackingStopped&) {
        pages_ = 0;
        failure_ = tr("the packing was cancelled");
    } catch (const std::exception& failure) {
        pages_ = 0;
        failure_ = WindowMessage(failure);
        // In the preview the reason stays below the pages, where the user can change the
        // options and look again; a job that fails is told in the error box.
        if (!previewing && TApplication::instance() != nullptr) {
            TApplication::instance()->handleFailure(failure);
        }
    }
}

int TClubPreview::pageCount() const {
    return pages_;
}

QString TClubPreview::summary() const {
    return summary_->text();
}

void TClubPreview::showSummary() {
    if (!failure_.isEmpty()) {
        summary_->setText(tr("Nothing to print: %1").arg(failure_));
        return;
    }
    summary_->setText(pages_ == 1 ? tr("1 sheet") : tr("%1 sheets").arg(pages_));
}

TClubPreview* TClubWindow::openPreview() {
    // Without a printer the preview could only end in that message, after the packing.
    form_.printer().CheckSelected();
    auto* preview = new TClubPreview(job_, form_.printer().qprinter(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->open();
    return preview;
}

} // namespace clubdeco::ui
