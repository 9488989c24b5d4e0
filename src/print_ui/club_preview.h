// A club window's printing: every sheet printed on a printer, a PDF file or a preview, and the
// preview that shows them as they will print. In the printing module.
#pragma once

#include "club/club_job.h"
#include "ui/club_window.h"
#include "ui/template_options.h"

#include <QPrintPreviewDialog>
#include <memory>
#include <string>

class QLabel;
class QPrinter;

namespace clubdeco::ui {

/// Prints every sheet on `printer` (a queue, a PDF file or a preview) on the options' paper,
/// else the printer's, as `clubdeco print --club` does. The printer is checked first, then the
/// sheets are planned by `plan`, before a job starts. Returns the printer's notice of the job
/// (a paused queue); throws TFailure. `pages` receives the number of sheets.
std::string PrintClub(const club::TClubJob& job, QPrinter& printer, const TTemplateOptions& options,
                      int* pages = nullptr, const TClubPlanner& plan = club::PlanClubJob);

/// The club's preview: every sheet as it will print, through the same code as the print;
/// printing from it goes to the printer chosen there.
class TClubPreview : public QPrintPreviewDialog {
    Q_OBJECT

  public:
    TClubPreview(const club::TClubJob& job, const QPrinter& like, QWidget* parent = nullptr);
    ~TClubPreview() override;

    /// The sheets shown; 0 when they cannot be planned.
    int pageCount() const;
    /// The line below the pages: the count, or why nothing can be printed.
    QString summary() const;

    /// Paints the club on `printer`: the preview's pictures, or a real job, whose failure and
    /// notice go to the application's boxes.
    void paintPages(QPrinter* printer);

  private:
    TClubPreview(std::unique_ptr<QPrinter> own, const club::TClubJob& job, QWidget* parent);
    void showSummary();

    std::unique_ptr<QPrinter> printer_;
    const club::TClubJob& job_;
    QLabel* summary_;
    int pages_ = 0;
    QString failure_;
};

} // namespace clubdeco::ui
