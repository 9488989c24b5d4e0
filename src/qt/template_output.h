// A template's pages in every layout on Qt's paged devices, and their PDF file. The one-page
// layout keeps the design's PDF; tiles and pieces are drawn through the page surface. The
// printer's half (printing/template_print.h) shares the planning and drawing declared here.
#pragma once

#include "core/decoration.h"
#include "core/output_filter.h"
#include "layout/template_layout.h"
#include "qt/pdf_export.h"

#include <QPageLayout>
#include <string>

class QPageSize;
class QPagedPaintDevice;
class QPainter;

namespace clubdeco {

/// Qt's page size of one of the layout's papers.
QPageSize QtPageSize(const TPaperSize& paper);

/// Writes the template's pages into a PDF at `path`, on `job.paper` (A4 when none), titled
/// `job.title`. The one-page layout is refused with PageOverrunMessage when the outline runs
/// off the paper. Nothing is written on failure (TFailure). Needs a QGuiApplication.
TLayout WriteTemplatePdf(const TDecoration& d, const std::string& path, const TTemplateJob& job);

/// Qt's orientation of a layout's page.
QPageLayout::Orientation QtOrientation(TOrientation orientation);

/// The layout request of the job's template on `paper`, the printer unable to print within
/// `hardwareMarginMm` of its edges (0 for a PDF).
TLayoutRequest TemplateLayoutRequest(const TDecoration& d, const TTemplateJob& job,
                                     const TPaperSize& paper, double hardwareMarginMm);

/// The printable area (the whole paper when empty) kept at least the paper's own margin from
/// its edges: a cutting mat's. Empty for the whole of a paper without one.
TBoxMm WithinPaperMargin(const TPaperSize& paper, TBoxMm area);

/// Draws the layout's pages with one painter on a paged device whose (0, 0) is the paper's
/// corner, the painter already at the layout's correction; every page's label states the
/// factors. Under a TPageWatch, throws TDrawingStopped before a page when the watch says so.
void DrawTemplatePages(QPainter& painter, QPagedPaintDevice& pagedDevice, double pixelsPerMm,
                       const TLayout& layout, const TTemplate& shape, const std::string& title,
                       const TOutputOptions& output);

} // namespace clubdeco
