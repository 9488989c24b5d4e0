// The drawing area below the form: the outline of the last Compute, zoomed and panned by the
// user. At actual size (15 pixels per centimetre) and scroll position 0 its pixels are the
// mapped outline's own, model (0, 0) at the area's top-left corner.
#pragma once

#include "core/outline.h"
#include "layout/template.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

namespace clubdeco::ui {

/// The zoom that fits a box of `bounds` (pixels at actual size) into a viewport of `viewport`
/// pixels with `margin` pixels free on every side, within [TOutlineView::MinZoom,
/// TOutlineView::MaxZoom]; 1 when the viewport has no room at all.
double FitZoom(const QRectF& bounds, QSize viewport, int margin);

/// The box the strokes of `ops` light, in device pixels: an arc's own part of its ellipse
/// (not its whole rectangle), each line's ends; one pixel wider and taller for the pen.
/// Empty for no strokes.
QRectF StrokeBounds(const std::vector<TCanvasOp>& ops);

class TOutlineView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    /// Zoom 1 is actual size, 15 pixels per centimetre; one step multiplies or divides by
    /// ZoomStep.
    static constexpr double MinZoom = 1e-6;
    static constexpr double MaxZoom = 16;
    static constexpr double ZoomStep = 1.25;
    /// Pixels kept free around a fitted outline.
    static constexpr int FitMargin = 8;

    explicit TOutlineView(QWidget* parent = nullptr);

    /// Shows these strokes (device pixels at actual size) in place of any earlier ones: at
    /// actual size and scroll position 0 when they show whole there; otherwise centred, and
    /// zoomed out as far as they need to show whole (never in).
    void showOutline(std::vector<TCanvasOp> ops);
    void clearOutline();
    /// Draws the template's artwork under the outline and its guides (dashed, in the guide
    /// colour, as pages draw them) over it, the template's origin at `originPx` (pixels at
    /// actual size); none, or a template without decoration, leaves the outline alone.
    void showDecoration(const std::optional<TTemplate>& shape, QPointF originPx);
    bool hasDecoration() const { return decoration_ != nullptr; }
    bool hasOutline() const { return !ops_.empty(); }
    /// The strokes' box at actual size (StrokeBounds).
    QRectF outlineBounds() const { return bounds_; }

    double zoom() const { return zoom_; }
    /// Sets the zoom, keeping the model point under `anchor` (viewport pixels) where it is.
    void setZoom(double zoom, QPointF anchor);
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    /// The whole outline in view, centred; nothing without an outline.
    void zoomToFit();
    /// Zoom 1 at scroll position 0: the form's own drawing.
    void actualSize();
    /// Where the strokes' box lies in the viewport's pixels at the present zoom and scroll.
    QRectF outlineInView() const;
    /// The scroll position: the viewport's top-left corner in zoomed pixels from model (0, 0).
    QPoint scrollPosition() const;

  signals:
    void zoomChanged(double zoom);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void settleGeometry();
    void fit(double largest);
    int barExtent() const;
    void updateScrollRanges();
    void scrollTo(double x, double y);

    void paintDecoration(QPainter& painter, bool guides) const;

    std::vector<TCanvasOp> ops_;
    std::shared_ptr<const TTemplate> decoration_;
    QPointF decorationOrigin_;
    QRectF bounds_;
    double zoom_ = 1;
    /// Where a drag started and the scroll position then; none while no drag is under way.
    std::optional<QPoint> dragFrom_;
    QPoint dragScroll_;
};

} // namespace clubdeco::ui
