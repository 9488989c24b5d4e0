/*
 * Produces a PDF in memory, checks that it is whole and only then hands it to the output file.
 * WritePdf owns that sequence and calls back to have the pages painted; ExportPdf is one such
 * caller, painting a single outline. A per-thread watch can stop the work by throwing, up to the
 * moment before the file is written.
 */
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
#include <utility>

namespace clubdeco {

void ApplyCorrection(QPainter& painter, const TScaleCorrection& correction, double originXMm,
                     double originYMm, double pixelsPerMm) {
    const QPointF origin(originXMm * pixelsPerMm, originYMm * pixelsPerMm);
    // The calls apply to a point in reverse order: origin to zero, scale, and back. With the
    // origin at 105 mm and a factor of 0.994, a point at 205 mm lands at 204.4 mm while 105 mm
    // stays put.
    painter.translate(origin);
    painter.scale(correction.x, correction.y);
    painter.translate(-origin);
}

namespace {

thread_local const TPageWatch* CurrentPageWatch = nullptr;

} // namespace

// Watches nest: the new one remembers the one it replaces and the destructor puts that back. They
// must therefore end in reverse order, on the thread that made them.
TPageWatch::TPageWatch(TReport report)
    : report_(std::move(report)), outer_(std::exchange(CurrentPageWatch, this)) {}

TPageWatch::~TPageWatch() {
    CurrentPageWatch = outer_;
}

const TPageWatch* TPageWatch::Current() {
    return CurrentPageWatch;
}

void TPageWatch::Tell(double done) const {
    if (!report_(done)) {
        throw TDrawingStopped();
    }
}

void WritePdf(
    const std::string& path, const TPdfSetup& setup,
    const std::function<void(QPainter& painter, QPdfWriter& pdf, double pixelsPerMm)>& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(PdfDpi);
        if (!setup.title.empty()) {
            pdf.setTitle(QString::fromStdString(setup.title));
        }
        pdf.setCreator("clubdeco");
        // Every page has this layout, set before the first page starts.
        pdf.setPageLayout(QPageLayout(setup.pageSize, setup.orientation, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            throw TFailure("Cannot write '" + path + "': the PDF writer did not start");
        }
        const double pixelsPerMm = PdfDpi / 25.4;
        ApplyCorrection(painter, setup.correction, setup.correctionOriginXMm,
                        setup.correctionOriginYMm, pixelsPerMm);
        draw(painter, pdf, pixelsPerMm);
        painter.end();
    }
    const std::string document = CompletePdf(buffer.data(), path);
    // The last look before the file: a drawing cancelled now writes nothing.
    if (const TPageWatch* watch = TPageWatch::Current()) {
        watch->Tell(1.0);
    }
    try {
        WriteOutput(path, document);
    } catch (const TOutputFailure& failure) {
        // Rethrown as the failure type that callers of this function are promised.
        throw TFailure(failure.what());
    }
}

void ExportPdf(const TDecoration& d, const std::string& path, TPaper paper) {
    ExportPdf(d, path, QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4), "");
}

void ExportPdf(const TDecoration& d, const std::string& path, const QPageSize& pageSize,
               const std::string& title, const TScaleCorrection& correction) {
    // The page refuses what a 1200-dpi printout of the same page would refuse.
    TDecoration atDpi = d;
    atDpi.PixPerMmX = atDpi.PixPerMmY = PdfDpi / 25.4;
    // Called for its refusal alone; the mapped result is dropped.
    MapOutline(atDpi, PrintMappingX(atDpi), PrintMappingY(atDpi));

    TPdfSetup setup;
    setup.pageSize = pageSize;
    setup.title = title;
    setup.correction = correction;
    WritePdf(path, setup, [&](QPainter& painter, QPdfWriter& pdf, double pixelsPerMm) {
        TPainterSurface surface(painter, pixelsPerMm, &pdf);
        const QSizeF pageMm = pdf.pageLayout().fullRect(QPageLayout::Millimeter).size();
        surface.BeginPage(pageMm.width(), pageMm.height());
        TPenMm pen = ExportPen();
        // At 1200 dpi this is about 0.0212 mm, which Stroke scales back to one pixel.
        pen.widthMm = 1 / pixelsPerMm; // one device pixel, as the printer's page has
        StrokeOutline(surface, d, pen);
        surface.EndPage();
    });
}

std::string CompletePdf(const QByteArray& bytes, const std::string& path) {
    std::string document(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Checked before any output starts, so a truncated document cannot replace an earlier file.
    if (!IsCompletePdf(document)) {
        throw TFailure("Cannot write '" + path + "': the PDF writer gave an incomplete file");
    }
    return document;
}

} // namespace clubdeco
