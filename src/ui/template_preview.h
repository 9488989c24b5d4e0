// Print template: a preview that draws exactly what will print, page by page, through the same
// code as the printer and the PDF; printing from it goes to the printer chosen there.
#pragma once

#include "core/calibration.h"
#include "ui/template_options.h"

#include <QPrintPreviewDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace clubdeco::ui {

/// Draws every page of the template of the last Compute, in the layout of `options`, on
/// `printer` (a printer, a PDF or a preview) as a print does, at the printer's stored
/// correction. Returns that correction. Throws TFailure.
TScaleCorrection PrintTemplatePages(QPrinter& printer, const TTemplateOptions& options);

class TTemplatePreview : public QPrintPreviewDialog {
    Q_OBJECT

  public:
    /// A preview on `printer`, which must outlive it; what it prints on is chosen there.
    TTemplatePreview(QPrinter& printer, const TTemplateOptions& options, QWidget* parent = nullptr);

    QPrintPreviewWidget& previewWidget() { return *preview_; }
    /// The number of pages the template takes, as the preview shows them.
    int pageCount() const;
    /// The warning shown above the pages; empty when there is none.
    QString warning() const;

  private:
    void paintPages(QPrinter* printer);
    void showSummary();

    TTemplateOptions options_;
    QPrintPreviewWidget* preview_;
    QLabel* summary_;
    QString warning_;
    TScaleCorrection correction_;
    QString printerName_;
};

} // namespace clubdeco::ui
