// The printer object on Qt's print system: a QPrinter printing to a CUPS queue or a PDF file.
//
// Qt cannot abandon a job once its painter has begun (QPrinter::abort() does nothing for CUPS
// queues and PDF files: the page is printed anyway), so the page is drawn into a recording and
// sent to the device only when the document ends. Abort then simply discards the recording.
#pragma once

#include "core/printing.h"
#include "core/recording_canvas.h"
#include "printing/cups_queue.h"

#include <QPrinter>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace clubdeco {

class TQtPrinter : public TPrinter {
  public:
    /// A printer object of its own at the device's full resolution, on the printer Qt picks
    /// (the system's default, else the first; PDF output when there is none).
    TQtPrinter();
    /// Prints through `printer`, which must outlive this object.
    explicit TQtPrinter(QPrinter& printer);
    /// Abandons a job still open.
    ~TQtPrinter() override;

    TQtPrinter(const TQtPrinter&) = delete;
    TQtPrinter& operator=(const TQtPrinter&) = delete;

    QPrinter& qprinter() { return printer_; }

    /// Selects the named printer, or the system's default one when `name` is empty. Throws
    /// "The print system (CUPS) is not running" without a scheduler, "Printer selected is not
    /// valid" for a name the system does not know (Qt would keep the previous printer), "There
    /// is no default printer currently selected" without a default.
    void SelectPrinter(const QString& name);

    int PageWidth() override;
    int PageHeight() override;
    Extended PrintableWidthMm() override;
    Extended PrintableHeightMm() override;
    /// On a queue, throws "The printer NAME is not accepting jobs" when it refuses jobs.
    void BeginDoc() override;
    TCanvas& Canvas() override;
    /// On a queue, checks that the queue took the job; throws the print system's reason when
    /// it did not or stopped it.
    void EndDoc() override;
    void Abort() override;
    /// The correction set for this printer object, else the one stored for the selected
    /// printer (none for PDF output).
    TScaleCorrection Correction() override;
    /// Draws at `correction` whatever the printer (a PDF made for a calibrated printer); none
    /// brings back the stored one.
    void SetCorrection(std::optional<TScaleCorrection> correction);

    /// What the user should know about the last job although it did not fail (a paused queue
    /// keeps it waiting), said once: empty afterwards, and when there is nothing to say.
    std::string TakeNotice() { return std::exchange(notice_, {}); }

    /// Throws unless the printer object names something to print to: "There is no default
    /// printer currently selected" for none, "Printer selected is not valid" for a name the
    /// system does not know. Asks nothing of the queue.
    void CheckSelected() const { checkSelected(); }

    /// For a job drawn straight onto qprinter() (several pages): checks the queue as BeginDoc
    /// does, before the painter begins, and returns what EndPaintedJob needs.
    int BeginPaintedJob();
    /// After the painter has ended: checks that the queue took the job, as EndDoc does.
    void EndPaintedJob(int lastJobId);

  private:
    /// Reads the queue's state and refuses a queue that does not accept jobs.
    void checkQueueAccepts();
    /// Whether a job goes to a print queue (not a PDF file, not a print preview).
    bool printsToQueue() const;
    std::string queueName() const;
    /// Throws unless the printer object names something to print to.
    void checkSelected() const;

    std::unique_ptr<QPrinter> owned_;
    QPrinter& printer_;
    std::optional<TRecordingCanvas> page_; ///< the open job's page
    TQueueState queueState_;               ///< the queue's state as the job began
    std::string notice_;
    std::optional<TScaleCorrection> correction_;
};

} // namespace clubdeco
