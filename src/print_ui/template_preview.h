// Print template: a preview that draws exactly what will print, page by page, through the same
// code as the printer and the PDF; printing from it goes to the printer chosen there.
#pragma once

#include "core/calibration.h"
#include "layout/template_layout.h"

#include <QPrintPreviewDialog>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace clubdeco::ui {

/// What a print of the template did: its pages, the correction it was drawn at, and why the
/// page layout did not fit (empty when it did).
struct TTemplatePrint {
    int pages = 0;
    TScaleCorrection correction;
    std::string overrun;
};

/// Prints the window's record on `printer` (a printer, a PDF or a preview) in the job's
/// layout, as `clubdeco print` does. A page layout the outline does not fit is printed anyway,
/// as the window's Print offers to, and the overrun is reported. Throws TFailure.
TTemplatePrint PrintTemplatePages(QPrinter& printer, const TTemplateJob& job);

/// A printer object of its own set up as `printer` is: the same printer, paper and
/// orientation, so that a preview changes nothing of `printer`.
std::unique_ptr<QPrinter> PrinterLike(const QPrinter& printer);

class TTemplatePreview : public QPrintPreviewDialog {
    Q_OBJECT

  public:
    /// A preview on a printer object of its own, set up as `printer` is (the same printer,
    /// paper and orientation), so that nothing done here changes `printer`; what it prints on
    /// is chosen in its print dialog.
    TTemplatePreview(const QPrinter& printer, const TTemplateJob& job, QWidget* parent = nullptr);
    ~TTemplatePreview() override;

    QPrintPreviewWidget& previewWidget() { return *preview_; }
    /// The number of pages the template takes, as the preview shows them.
    int pageCount() const;
    /// The warning shown above the pages; empty when there is none.
    QString warning() const;
    /// The line above the pages: the page count, the correction, the warning.
    QString summary() const;

  private:
    TTemplatePreview(std::unique_ptr<QPrinter> own, const TTemplateJob& job, QWidget* parent);
    void paintPages(QPrinter* printer);
    void showSummary();

    std::unique_ptr<QPrinter> printer_;
    TTemplateJob job_;
    QPrintPreviewWidget* preview_;
    QLabel* summary_;
    QString warning_;
    bool failed_ = false;
    TScaleCorrection correction_;
    QString printerName_;
};

} // namespace clubdeco::ui
