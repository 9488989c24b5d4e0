// The template's pages on a printer, and the preview dialog that shows them.
#include "ui/template_preview.h"

#include "core/decoration.h"
#include "core/failure.h"
#include "core/printing.h"
#include "qt/qt_printer.h"
#include "ui/application.h"

#include <QLabel>
#include <QLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace clubdeco::ui {

TScaleCorrection PrintTemplatePages(QPrinter& printer, const TTemplateOptions& options) {
    if (options.layout != "page") {
        throw TFailure("The " + options.layout.toStdString() + " layout is not available yet");
    }
    TQtPrinter target(printer);
    PrintOutline(Decoration, target);
    return target.Correction();
}

TTemplatePreview::TTemplatePreview(QPrinter& printer, const TTemplateOptions& options,
                                   QWidget* parent)
    : QPrintPreviewDialog(&printer, parent), options_(options) {
    setObjectName("TemplatePreview");
    setWindowTitle("Print template");
    preview_ = findChild<QPrintPreviewWidget*>();
    // Above the pages: how many there are, and what is wrong with them.
    summary_ = new QLabel(this);
    summary_->setObjectName("TemplateSummary");
    summary_->setWordWrap(true);
    summary_->setMargin(6);
    layout()->addWidget(summary_);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TTemplatePreview::paintPages);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &TTemplatePreview::showSummary);
}

void TTemplatePreview::paintPages(QPrinter* printer) {
    warning_.clear();
    correction_ = {};
    printerName_ = printer->printerName();
    try {
        correction_ = PrintTemplatePages(*printer, options_);
    } catch (const std::exception& failure) {
        // Shown in the preview rather than in a box over it: the user can change the printer
        // or the options and look again.
        warning_ = QString::fromUtf8(failure.what());
    }
}

int TTemplatePreview::pageCount() const {
    return warning_.isEmpty() ? preview_->pageCount() : 0;
}

QString TTemplatePreview::warning() const {
    return warning_;
}

void TTemplatePreview::showSummary() {
    const int pages = pageCount();
    QString text = pages == 1 ? QString("1 page") : QString("%1 pages").arg(pages);
    if (!correction_.isIdentity()) {
        // The page carries nothing but the template: the preview tells of the correction.
        text += " · drawn at the calibration of " + printerName_.toHtmlEscaped() + ": " +
                QString::fromStdString(DescribeCorrection(correction_));
    }
    if (!warning_.isEmpty()) {
        text = "<b>Nothing to print:</b> " + warning_.toHtmlEscaped();
    }
    summary_->setText(text);
}

} // namespace clubdeco::ui
