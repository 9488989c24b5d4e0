// The outline at true size as a one-page vector PDF, written by Qt's PDF writer in memory.
#pragma once

#include "core/calibration.h"
#include "core/decoration.h"
#include "core/failure.h"
#include "core/outline_export.h"

#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <string>

class QByteArray;
class QPainter;
class QPdfWriter;

namespace clubdeco {

/// Every PDF is drawn at this resolution: the pen of one pixel a 1200-dpi printer draws.
inline constexpr int PdfDpi = 1200;

/// How a PDF's pages are set up: the paper, the whole of it the page (positions are measured
/// from the paper's edges), its orientation, the document's title and the printer's
/// correction the pages are drawn at.
struct TPdfSetup {
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::string title; ///< none when empty
    /// A printer that prints 0.6 % too wide gets pages 0.6 % narrower, scaled about this
    /// point in millimetres from the paper's corner.
    TScaleCorrection correction;
    double correctionOriginXMm = 0, correctionOriginYMm = 0;
};

/// Pages whose drawing was stopped by their watch (the user cancelled it): nothing of them is
/// written or sent.
class TDrawingStopped : public TFailure {
  public:
    TDrawingStopped() : TFailure("Drawing stopped") {}
};

/// While it lives, every DrawTemplatePages on its thread (template_output.h) tells `report`
/// how far it is (the fraction of its pages drawn, 0 … 1) before each page and once all are
/// drawn, and every WritePdf once more before its file is written; `report` returning false
/// stops the drawing with TDrawingStopped. Tile pages with artwork take seconds: a window
/// draws them on a worker under a watch, to show progress and to cancel.
class TPageWatch {
  public:
    using TReport = std::function<bool(double done)>;
    explicit TPageWatch(TReport report);
    ~TPageWatch();
    TPageWatch(const TPageWatch&) = delete;
    TPageWatch& operator=(const TPageWatch&) = delete;

    /// The watch of this thread's drawing, or null.
    static const TPageWatch* Current();
    /// Tells the report; throws TDrawingStopped when it asks to stop.
    void Tell(double done) const;

  private:
    TReport report_;
    const TPageWatch* outer_;
};

/// Scales what the painter draws next by the correction about a point given in millimetres.
void ApplyCorrection(QPainter& painter, const TScaleCorrection& correction, double originXMm,
                     double originYMm, double pixelsPerMm);

/// The one PDF writer: sets the document up, lets `draw` paint its pages (at PdfDpi, the
/// correction applied), checks the document is whole and writes it to `path` once complete,
/// or to standard output for "-" (WriteOutput). A failure (TFailure) leaves no file behind
/// and an earlier file at `path` intact. Needs a QGuiApplication.
void WritePdf(
    const std::string& path, const TPdfSetup& setup,
    const std::function<void(QPainter& painter, QPdfWriter& pdf, double pixelsPerMm)>& draw);

/// The document Qt's PDF writer left in `bytes`, once it is whole ("%PDF-" to "%%EOF"): a
/// writer that fails part-way (no memory, a device error) must not replace a good file.
/// Throws TFailure naming `path` otherwise.
std::string CompletePdf(const QByteArray& bytes, const std::string& path);

/// Writes the outline of `d` into a PDF file at `path` on a page of `paper`, the whole page
/// being the printable area: the apex lies 105 mm from the page's left edge and Shift × 10 mm
/// below its top, in a pen of one 1200-dpi pixel; "-" is standard output. The document must
/// be whole ("%PDF-" to "%%EOF") before it replaces the file (WriteOutput), so a failure
/// (TFailure) leaves no file behind and an earlier file at `path` intact. An outline that would not
/// fit a 1200-dpi printer's device range is refused as a printout would be. Needs a
/// QGuiApplication.
void ExportPdf(const TDecoration& d, const std::string& path, TPaper paper);
/// The same on a page of any size, with the document's title (none when empty).
/// With a correction, the page is drawn at it (about the paper's corner), for printing on the
/// printer it was measured for.
void ExportPdf(const TDecoration& d, const std::string& path, const QPageSize& pageSize,
               const std::string& title, const TScaleCorrection& correction = {});

} // namespace clubdeco
