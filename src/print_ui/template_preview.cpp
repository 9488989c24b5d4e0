// The template's pages on a printer, and the preview dialog that shows them.
#include "print_ui/template_preview.h"

#include "core/decoration.h"
#include "core/printing.h"
#include "layout/page_fit.h"
#include "printing/qt_printer.h"
#include "printing/template_print.h"
#include "qt/template_output.h"
#include "ui/translations.h"

#include <QLabel>
#include <QLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace clubdeco::ui {

TTemplatePrint PrintTemplatePages(QPrinter& printer, const TTemplateJob& job) {
    TQtPrinter target(printer);
    TTemplatePrint done;
    done.correction = target.Correction();
    const TLayout plan = PlanPrint(Decoration, target, job);
    // Left on the printer afterwards: a preview lays its pages out by the printer's page
    // setup once they are drawn. Tiles and pieces take the whole paper in the plan's
    // orientation, the design's page the printable area.
    if (plan.kind == TLayoutKind::Page) {
        printer.setFullPage(false);
    } else {
        printer.setFullPage(true);
        printer.setPageOrientation(plan.pages.at(0).orientation == TOrientation::Portrait
                                       ? QPageLayout::Portrait
                                       : QPageLayout::Landscape);
    }
    if (plan.kind == TLayoutKind::Page && !plan.overrun.fits() && job.isOnePageOutline()) {
        // What "print this page anyway" gives: the design's page, cut off by the device.
        done.overrun = PageOverrunMessage(plan.overrun);
        printer.setDocName(QString::fromStdString(JobNameOf(job)));
        PrintOutline(Decoration, target);
        done.pages = 1;
        return done;
    }
    done.pages = static_cast<int>(PrintTemplate(Decoration, target, job).pages.size());
    return done;
}

std::unique_ptr<QPrinter> PrinterLike(const QPrinter& printer) {
    auto copy = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()) {
        copy->setPrinterName(printer.printerName());
    }
    copy->setPageLayout(printer.pageLayout());
    copy->setFullPage(printer.fullPage());
    return copy;
}

TTemplatePreview::TTemplatePreview(const QPrinter& printer, const TTemplateJob& job,
                                   QWidget* parent)
    : TTemplatePreview(PrinterLike(printer), job, parent) {}

TTemplatePreview::TTemplatePreview(std::unique_ptr<QPrinter> own, const TTemplateJob& job,
                                   QWidget* parent)
    : QPrintPreviewDialog(own.get(), parent), printer_(std::move(own)), job_(job) {
    setObjectName("TemplatePreview");
    setWindowTitle(tr("Print template"));
    preview_ = findChild<QPrintPreviewWidget*>();
    // Below the pages: how many there are, the printer's correction, what is wrong.
    summary_ = new QLabel(this);
    summary_->setObjectName("TemplateSummary");
    summary_->setWordWrap(true);
    summary_->setMargin(6);
    summary_->setTextFormat(Qt::PlainText);
    layout()->addWidget(summary_);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TTemplatePreview::paintPages);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &TTemplatePreview::showSummary);
}

TTemplatePreview::~TTemplatePreview() = default;

void TTemplatePreview::paintPages(QPrinter* printer) {
    warning_.clear();
    failed_ = false;
    correction_ = {};
    printerName_ = printer->printerName();
    try {
        const TTemplatePrint done = PrintTemplatePages(*printer, job_);
        correction_ = done.correction;
        if (!done.overrun.empty()) {
            warning_ = WindowText(QString::fromStdString(done.overrun)) + " " +
                       tr("This page prints as shown, cut off; Template options offers tiles "
                          "and pieces.");
        }
    } catch (const std::exception& failure) {
        // Shown in the preview rather than in a box over it: the user can change the printer
        // or the options and look again.
        failed_ = true;
        warning_ = WindowMessage(failure);
    }
}

int TTemplatePreview::pageCount() const {
    return failed_ ? 0 : preview_->pageCount();
}

QString TTemplatePreview::warning() const {
    return warning_;
}

QString TTemplatePreview::summary() const {
    return summary_->text();
}

void TTemplatePreview::showSummary() {
    if (failed_) {
        summary_->setText(tr("Nothing to print: %1").arg(warning_));
        return;
    }
    const int pages = pageCount();
    QString text = pages == 1 ? tr("1 page") : tr("%1 pages").arg(pages);
    if (!correction_.isIdentity()) {
        // The design's page carries nothing but the template: the preview tells of the
        // correction.
        text += tr(" · drawn at the calibration of %1: %2")
                    .arg(printerName_, QString::fromStdString(DescribeCorrection(correction_)));
    }
    if (!warning_.isEmpty()) {
        text += "\n" + warning_;
    }
    summary_->setText(text);
}

} // namespace clubdeco::ui
