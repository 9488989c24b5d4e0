#include "qt/pdf_export.h"

#include "core/failure.h"
#include "core/mapping.h"
#include "core/outline.h"
#include "core/outline_export.h"
#include "core/pdf_check.h"
#include "platform/file_output.h"
#include "qt/painter_surface.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace clubdeco {

namespace {

constexpr int Dpi = 1200;

} // namespace

void ExportPdf(const TDecoration& d, const std::string& path, TPaper paper) {
    ExportPdf(d, path, QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4), "");
}

void ExportPdf(const TDecoration& d, const std::string& path, const QPageSize& pageSize,
               const std::string& title, const TScaleCorrection& correction) {
    // The page refuses what a 1200-dpi printout of the same page would refuse.
    TDecoration atDpi = d;
    atDpi.PixPerMmX = atDpi.PixPerMmY = Dpi / 25.4;
    MapOutline(atDpi, PrintMappingX(atDpi), PrintMappingY(atDpi));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(Dpi);
        // The whole paper is the page: positions are measured from the paper's edges.
        if (!title.empty()) {
            pdf.setTitle(QString::fromStdString(title));
        }
        pdf.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            throw TFailure("Cannot write '" + path + "': the PDF writer did not start");
        }
        const double pixelsPerMm = Dpi / 25.4;
        // A printer that prints 0.6 % too wide gets a page 0.6 % narrower.
        painter.scale(correction.x, correction.y);
        TPainterSurface surface(painter, pixelsPerMm, &pdf);
        const QSizeF pageMm = pdf.pageLayout().fullRect(QPageLayout::Millimeter).size();
        surface.BeginPage(pageMm.width(), pageMm.height());
        TPenMm pen = ExportPen();
        pen.widthMm = 1 / pixelsPerMm; // one device pixel, as the printer's page has
        StrokeOutline(surface, d, pen);
        surface.EndPage();
        painter.end();
    }
    WriteOutput(path, CompletePdf(buffer.data(), path));
}

std::string CompletePdf(const QByteArray& bytes, const std::string& path) {
    std::string document(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!IsCompletePdf(document)) {
        throw TFailure("Cannot write '" + path + "': the PDF writer gave an incomplete file");
    }
    return document;
}

} // namespace clubdeco
