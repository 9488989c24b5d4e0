// The page surface on a QPainter: pages in millimetres drawn onto a Qt paint device (a PDF
// writer, a printer, later a print preview).
#pragma once

#include "core/page_surface.h"

#include <QPainter>

class QPagedPaintDevice;

namespace clubdeco {

/// Draws in millimetres onto the painter's device at `pixelsPerMm` device pixels per mm, from
/// the device's (0, 0); the painter must be active and must outlive the surface. Arcs become
/// cubic Béziers of at most 45° with exact end points. A page after the first starts a new
/// page of `device` when it is a paged device.
class TPainterSurface : public TPageSurface {
  public:
    TPainterSurface(QPainter& painter, double pixelsPerMm, QPagedPaintDevice* device = nullptr);

    void BeginPage(double widthMm, double heightMm) override;
    void Stroke(const TPathMm& path, const TPenMm& pen) override;
    void Fill(const TPathMm& path, Color color, TRole role) override;
    void Text(const TTextMm& text) override;
    /// Vector artwork as filled and stroked paths; a raster as an image, smoothly scaled.
    void Artwork(const TArtworkDrawing& artwork) override;
    void EndPage() override {}

  private:
    QPointF device(TPointMm p) const { return {p.x * scale_, p.y * scale_}; }
    QPainterPath painterPath(const TPathMm& path, bool closed) const;

    QPainter& painter_;
    double scale_;
    QPagedPaintDevice* paged_;
    int pages_ = 0;
};

} // namespace clubdeco
