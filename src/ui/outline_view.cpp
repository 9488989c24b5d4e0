// The drawing area: the strokes kept in actual-size pixels and drawn through the painter's
// transform, so that zoom 1 draws exactly the mapped pixels and any other zoom the same
// strokes scaled.
#include "ui/outline_view.h"

#include "core/arc_geometry.h"
#include "layout/compose.h"
#include "qt/painter_canvas.h"
#include "qt/painter_surface.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace clubdeco::ui {

namespace {

// Scroll bars take ints; beyond this the rest of a vast outline stays out of reach, as no
// screen could show it anyway.
constexpr double ScrollLimit = 1 << 30;

int scrollValue(double v) {
    return static_cast<int>(std::clamp(std::round(v), -ScrollLimit, ScrollLimit));
}

} // namespace

QRectF StrokeBounds(const std::vector<TCanvasOp>& ops) {
    std::optional<TBounds> box;
    auto include = [&](const TBounds& part) {
        if (box) {
            box->include(part);
        } else {
            box = part;
        }
    };
    for (const TCanvasOp& op : ops) {
        const auto& a = op.args;
        switch (op.kind) {
        case TCanvasOp::Kind::Arc:
            include(ArcBounds(ArcFromGdi(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7])));
            break;
        case TCanvasOp::Kind::MoveTo:
        case TCanvasOp::Kind::LineTo:
            // A move alone lights nothing, but it is where the next line starts.
            include(TBounds{double(a[0]), double(a[1]), double(a[0]), double(a[1])});
            break;
        }
    }
    if (!box) {
        return {};
    }
    return QRectF(QPointF(box->left, box->top), QPointF(box->right + 1, box->bottom + 1));
}

double FitZoom(const QRectF& bounds, QSize viewport, int margin) {
    const double width = viewport.width() - 2.0 * margin;
    const double height = viewport.height() - 2.0 * margin;
    if (width < 1 || height < 1 || bounds.isEmpty()) {
        return 1;
    }
    const double zoom = std::min(width / bounds.width(), height / bounds.height());
    return std::clamp(zoom, TOutlineView::MinZoom, TOutlineView::MaxZoom);
}

TOutlineView::TOutlineView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("OutlineView");
    setFrameShape(QFrame::NoFrame);
    // The form's own face shows through: the outline is drawn on the window's background.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only the scroll bars take focus: the form's tab order stays its own.
    setFocusPolicy(Qt::NoFocus);
    updateScrollRanges();
}

void TOutlineView::settleGeometry() {
    // A hidden window receives its resize events only when it is shown, but a fit needs the
    // viewport's size now: the form places the drawing area, which places its viewport.
    for (QWidget* widget : {parentWidget(), static_cast<QWidget*>(this)}) {
        if (widget != nullptr && widget->testAttribute(Qt::WA_PendingResizeEvent)) {
            widget->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resized(widget->size(), QSize());
            QCoreApplication::sendEvent(widget, &resized);
        }
    }
}

void TOutlineView::showOutline(std::vector<TCanvasOp> ops) {
    settleGeometry();
    ops_ = std::move(ops);
    bounds_ = StrokeBounds(ops_);
    const QSize view = viewport()->size();
    // The strokes show whole from scroll position 0 at actual size: the form's own drawing.
    const bool fits = bounds_.left() >= 0 && bounds_.top() >= 0 &&
                      bounds_.right() <= view.width() && bounds_.bottom() <= view.height();
    if (fits || view.isEmpty()) {
        actualSize();
    } else {
        // In view whole, but never magnified: a small outline far from the origin is only
        // scrolled to.
        fit(1);
    }
    viewport()->update();
}

void TOutlineView::clearOutline() {
    ops_.clear();
    bounds_ = {};
    decoration_.reset();
    updateScrollRanges();
    viewport()->update();
}

void TOutlineView::showDecoration(const std::optional<TTemplate>& shape, QPointF originPx) {
    if (shape && (!shape->guides.empty() || shape->artwork)) {
        decoration_ = std::make_shared<const TTemplate>(*shape);
    } else {
        decoration_.reset();
    }
    decorationOrigin_ = originPx;
    viewport()->update();
}

void TOutlineView::paintDecoration(QPainter& painter, bool guides) const {
    // Millimetres from the template's origin, 15 pixels per centimetre at zoom 1.
    constexpr double PxPerMm = 1.5;
    painter.save();
    painter.translate(decorationOrigin_);
    TPainterSurface surface(painter, PxPerMm);
    surface.BeginPage(0, 0);
    const TTransformMm identity;
    if (!guides) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        DrawTemplateArtwork(surface, *decoration_, identity);
    } else {
        // At least a screen pixel wide at any zoom, dashed as on paper.
        TPenMm pen = GuidePen();
        pen.widthMm = std::max(pen.widthMm, 1 / (PxPerMm * zoom_));
        for (const TPathMm* path : decoration_->guides.all()) {
            if (!path->segments.empty()) {
                surface.Stroke(*path, pen);
            }
        }
    }
    surface.EndPage();
    painter.restore();
}

QPoint TOutlineView::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TOutlineView::setZoom(double zoom) {
    setZoom(zoom, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void TOutlineView::setZoom(double zoom, QPointF anchor) {
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // The model point under the anchor stays under it.
    const double modelX = (horizontalScrollBar()->value() + anchor.x()) / zoom_;
    const double modelY = (verticalScrollBar()->value() + anchor.y()) / zoom_;
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    updateScrollRanges();
    scrollTo(modelX * zoom_ - anchor.x(), modelY * zoom_ - anchor.y());
    viewport()->update();
    if (changed) {
        emit zoomChanged(zoom_);
    }
}

void TOutlineView::zoomIn() {
    setZoom(zoom_ * ZoomStep);
}

void TOutlineView::zoomOut() {
    setZoom(zoom_ / ZoomStep);
}

void TOutlineView::zoomToFit() {
    fit(MaxZoom);
}

QRectF TOutlineView::outlineInView() const {
    return QRectF(bounds_.topLeft() * zoom_ - QPointF(scrollPosition()), bounds_.size() * zoom_);
}

void TOutlineView::fit(double largest) {
    if (!hasOutline()) {
        return;
    }
    settleGeometry();
    // Room for the scroll bars, which may come with the new zoom and take from the viewport.
    const int bar = barExtent();
    const QSize room = viewport()->size() - QSize(bar, bar);
    const double zoom = std::min(largest, FitZoom(bounds_, room, FitMargin));
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    updateScrollRanges();
    // Centred: the box's middle at the viewport's.
    scrollTo(bounds_.center().x() * zoom_ - viewport()->width() / 2.0,
             bounds_.center().y() * zoom_ - viewport()->height() / 2.0);
    viewport()->update();
    if (changed) {
        emit zoomChanged(zoom_);
    }
}

void TOutlineView::actualSize() {
    const bool changed = zoom_ != 1;
    zoom_ = 1;
    updateScrollRanges();
    scrollTo(0, 0);
    viewport()->update();
    if (changed) {
        emit zoomChanged(zoom_);
    }
}

int TOutlineView::barExtent() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void TOutlineView::scrollTo(double x, double y) {
    horizontalScrollBar()->setValue(scrollValue(x));
    verticalScrollBar()->setValue(scrollValue(y));
}

void TOutlineView::updateScrollRanges() {
    // Model (0, 0) is always within reach, so scroll position 0 is the form's own view; so is
    // every stroke.
    // Around the strokes a margin, so that a fitted outline keeps clear of the edges even
    // where the scroll bars, once shown, take their room.
    const double margin = FitMargin + barExtent();
    QRectF content(0, 0, 1, 1);
    if (!bounds_.isEmpty()) {
        const QRectF strokes(bounds_.topLeft() * zoom_, bounds_.size() * zoom_);
        content = content.united(strokes.adjusted(-margin, -margin, margin, margin));
        // No margin before the origin: an outline that starts at the area's corner needs no
        // scroll bar to show whole.
        content.setLeft(std::max(content.left(), std::min(0.0, strokes.left())));
        content.setTop(std::max(content.top(), std::min(0.0, strokes.top())));
    }
    const QSize view = viewport()->size();
    auto range = [&](QScrollBar* bar, double low, double high, int page) {
        const int lowest = scrollValue(std::floor(low));
        const int highest = std::max(lowest, scrollValue(std::ceil(high) - page));
        bar->setRange(lowest, highest);
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(20);
    };
    range(horizontalScrollBar(), content.left(), content.right(), view.width());
    range(verticalScrollBar(), content.top(), content.bottom(), view.height());
}

void TOutlineView::paintEvent(QPaintEvent*) {
    if (ops_.empty()) {
        return;
    }
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    if (zoom_ == 1) {
        // Aliased, so the 1-pixel pen lights exactly the pixels the coordinates name.
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else {
        // Scaled strokes fall between pixels: smoothed, with the pen still one pixel wide.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(zoom_, zoom_);
    }
    // The artwork lies under the outline, the guides over it, as on the printed page.
    if (decoration_) {
        paintDecoration(painter, false);
    }
    TPainterCanvas canvas(painter);
    canvas.SetPenColor(Black);
    canvas.SetPenWidth(1);
    for (const TCanvasOp& op : ops_) {
        IssueOp(canvas, op);
    }
    if (decoration_) {
        paintDecoration(painter, true);
    }
}

void TOutlineView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void TOutlineView::scrollContentsBy(int, int) {
    viewport()->update();
}

void TOutlineView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One notch (120) is one step, about the pointer; a touchpad's small deltas zoom smoothly.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) {
        setZoom(zoom_ * std::pow(ZoomStep, notches), event->position());
    }
    event->accept();
}

void TOutlineView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Dragging pans, as a hand moves a sheet.
    dragFrom_ = event->position().toPoint();
    dragScroll_ = scrollPosition();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void TOutlineView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragFrom_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint moved = event->position().toPoint() - *dragFrom_;
    scrollTo(dragScroll_.x() - moved.x(), dragScroll_.y() - moved.y());
    event->accept();
}

void TOutlineView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragFrom_ || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragFrom_.reset();
    viewport()->unsetCursor();
    event->accept();
}

} // namespace clubdeco::ui
