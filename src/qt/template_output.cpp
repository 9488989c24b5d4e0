/*
 * Plans a template's layout and paints its pages, either into a PDF file or on a paged device the
 * caller supplies. WriteTemplatePdf goes from job to request, to layout, to WritePdf, whose
 * callback runs DrawTemplatePages. There the drawing passes through an output filter to a surface
 * that reports progress to the thread's watch. The correction is looked up before planning and
 * travels with the layout, so the painter's scale and the printed label agree.
 */
#include "qt/template_output.h"

#include "core/failure.h"
#include "core/printing.h"
#include "layout/sector.h"
#include "qt/painter_surface.h"
#include "qt/pdf_export.h"
#include "qt/printer_corrections.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace clubdeco {

QPageLayout::Orientation QtOrientation(TOrientation orientation) {
    return orientation == TOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

TLayoutRequest TemplateLayoutRequest(const TDecoration& d, const TTemplateJob& job,
                                     const TPaperSize& paper, double hardwareMarginMm) {
    TLayoutRequest request;
    request.kind = job.kind;
    request.rules = {paper, job.marginMm, hardwareMarginMm};
    request.overlapMm = job.overlapMm;
    request.tabMm = job.tabMm;
    // Shift is multiplied into millimetres: 2.5 becomes 25 mm.
    request.shiftMm = d.Shift * 10;
    request.rulers = job.rulers;
    request.marks = job.marks;
    return request;
}

namespace {

/// The painter's surface telling the thread's watch before each page.
class TWatchedSurface : public TPainterSurface {
  public:
    TWatchedSurface(QPainter& painter, double pixelsPerMm, QPagedPaintDevice& device,
                    std::size_t pages)
        : TPainterSurface(painter, pixelsPerMm, &device), pages_(pages) {}

    void BeginPage(double widthMm, double heightMm) override {
        // The page count is tested as well, since it is the divisor below.
        if (const TPageWatch* watch = TPageWatch::Current(); watch != nullptr && pages_ > 0) {
            // Told before the page is counted: four pages report 0, 0.25, 0.5 and 0.75, and
            // DrawTemplatePages adds the final 1.
            watch->Tell(static_cast<double>(begun_) / static_cast<double>(pages_));
        }
        ++begun_;
        TPainterSurface::BeginPage(widthMm, heightMm);
    }

  private:
    std::size_t pages_;
    std::size_t begun_ = 0;
};

} // namespace

void DrawTemplatePages(QPainter& painter, QPagedPaintDevice& pagedDevice, double pixelsPerMm,
                       const TLayout& layout, const TTemplate& shape, const std::string& title,
                       const TOutputOptions& output) {
    TWatchedSurface device(painter, pixelsPerMm, pagedDevice, layout.pages.size());
    // The filter draws into the watched surface, so both must outlive DrawLayout.
    TOutputFilter surface(device, output);
    // A corrected page carries its factors in the label, so a sheet can be told from one drawn at
    // true size.
    const std::string label = layout.correction.isIdentity()
                                  ? title
                                  : title + " · drawn at " + DescribeCorrection(layout.correction);
    DrawLayout(surface, layout, shape, label);
    // The last look: a drawing cancelled now is still abandoned.
    if (const TPageWatch* watch = TPageWatch::Current()) {
        watch->Tell(1.0);
    }
}

TBoxMm WithinPaperMargin(const TPaperSize& paper, TBoxMm area) {
    const double m = paper.marginMm;
    // A paper without its own margin leaves the area untouched, even an empty one, which stands
    // for the whole paper.
    if (m <= 0) {
        return area;
    }
    if (area.isEmpty) {
        area = {0, 0, paper.widthMm, paper.heightMm, false};
    }
    // Takes the tighter limit on each side. On 210 × 297 mm paper with a 10 mm margin, the whole
    // sheet becomes 10, 10 to 200, 287.
    return {std::max(area.left, m), std::max(area.top, m), std::min(area.right, paper.widthMm - m),
            std::min(area.bottom, paper.heightMm - m), false};
}

namespace {

/// The correction a PDF for the job is drawn at: the one stored for the printer it names.
TScaleCorrection PdfCorrection(const TTemplateJob& job) {
    if (job.correctFor.empty()) {
        return {};
    }
    const auto stored = StoredCorrection(QString::fromStdString(job.correctFor));
    // A printer named without a stored correction is an error; going on would give a page at the
    // wrong scale with no notice.
    if (!stored) {
        TFailure failure("There is no correction for '" + job.correctFor + "'");
        failure.setHint("calibrate it first: clubdeco calibrate --printer " + job.correctFor +
                        " for a printer, --name " + job.correctFor +
                        " --measured X_MM,Y_MM for a page printed elsewhere");
        throw failure;
    }
    return *stored;
}

} // namespace

QPageSize QtPageSize(const TPaperSize& paper) {
    if (paper.name == "a4") {
        return QPageSize(QPageSize::A4);
    }
    if (paper.name == "letter") {
        return QPageSize(QPageSize::Letter);
    }
    if (paper.name == "a3") {
        return QPageSize(QPageSize::A3);
    }
    if (paper.name == "legal") {
        return QPageSize(QPageSize::Legal);
    }
    // ExactMatch stops Qt from replacing the dimensions with a standard size close to them.
    return QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter,
                     QString::fromStdString(paper.name), QPageSize::ExactMatch);
}

TLayout WriteTemplatePdf(const TDecoration& d, const std::string& path, const TTemplateJob& job) {
    const TPaperSize paper = job.paper.value_or(*PaperByName("a4"));
    const TTemplate shape = JobTemplate(d, job);
    // A PDF's whole paper is printable.
    TLayoutRequest request = TemplateLayoutRequest(d, job, paper, 0);
    request.printableArea = WithinPaperMargin(paper, {});
    // Throws when the named correction is missing or unusable, before anything is planned or
    // written.
    request.correction = PdfCorrection(job);
    TLayout layout = PlanLayout(shape, request);
    layout.correction = request.correction;
    // Only the one-page layout is refused for running off the paper.
    if (layout.kind == TLayoutKind::Page && !layout.overrun.fits()) {
        throw TFailure(PageOverrunMessage(layout.overrun));
    }
    // The plain outline takes its own path: ExportPdf draws it without DrawTemplatePages, so it
    // gets no label or output filter, and its correction is about the paper's corner.
    if (job.isOnePageOutline()) {
        ExportPdf(d, path, QtPageSize(paper), job.title, layout.correction);
        return layout;
    }

    // Every page has the plan's orientation. About the paper's corner for tiles and pieces.
    TPdfSetup setup;
    setup.pageSize = QtPageSize(paper);
    // One orientation serves the whole document, taken from the first page; at() throws if the
    // plan has no pages.
    setup.orientation = QtOrientation(layout.pages.at(0).orientation);
    setup.title = job.title;
    setup.correction = layout.correction;
    setup.correctionOriginXMm = layout.correctionOrigin.x;
    setup.correctionOriginYMm = layout.correctionOrigin.y;
    WritePdf(path, setup, [&](QPainter& painter, QPdfWriter& pdf, double pixelsPerMm) {
        DrawTemplatePages(painter, pdf, pixelsPerMm, layout, shape, job.title, job.output);
    });
    return layout;
}

} // namespace clubdeco
