#include "qt/painter_canvas.h"

#include "core/arc_geometry.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace clubdeco {

namespace {

// Device coordinate n names the pixel n, whose centre Qt places at n + 0.5. Drawing through
// the centres makes an aliased 1-pixel pen light the named pixels (at integer coordinates Qt
// picks the row above a curve's lowest point), and an antialiased one cover them without
// spreading into the next row.
QPointF pixelCentre(double x, double y) {
    return {x + 0.5, y + 0.5};
}

// Qt's aliased stroker decides a pixel whose centre is exactly a stroke's end by the
// direction in which it scans, not by which end is the start. Strokes are therefore moved or
// stretched by a fraction of a pixel, so that no end sits exactly on a centre.
constexpr double Reach = 1.0 / 16;

// A step of Reach along the major axis of the direction (dx, dy).
QPointF reachAlong(double dx, double dy) {
    const double major = std::max(std::abs(dx), std::abs(dy));
    if (major == 0) {
        return {0, 0};
    }
    return {dx / major * Reach, dy / major * Reach};
}

// The shift that moves a line of direction (dx, dy) back: 2/64 pixel on its major axis and
// 1/64 on the other (Qt works in 64ths of a pixel), which keeps the minor coordinate off the
// pixel boundaries too. Of the exact diagonals, the one running down to the left must count
// as y-major to land on its pixels; this was checked for every direction on a 41×41 square.
QPointF lineShift(double dx, double dy) {
    auto sign = [](double v) { return (v > 0) - (v < 0); };
    const double ax = std::abs(dx), ay = std::abs(dy);
    const bool xMajor = ax > ay || (ax == ay && !(dx < 0 && dy > 0));
    return {-sign(dx) * (xMajor ? 2.0 : 1.0) / 64, -sign(dy) * (xMajor ? 1.0 : 2.0) / 64};
}

} // namespace

TPainterCanvas::TPainterCanvas(QPainter& painter) : painter_(painter) {
    pen_.setColor(QColor::fromRgb(Black));
    pen_.setWidth(1);
    // A GDI pen's width is in device pixels, whatever the painter's transform.
    pen_.setCosmetic(true);
    // Flat caps: the line stops at its end point instead of reaching half a width beyond it.
    pen_.setCapStyle(Qt::FlatCap);
    pen_.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen_);
}

void TPainterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const TArcGeometry arc = ArcFromGdi(x1, y1, x2, y2, x3, y3, x4, y4);
    // Cubic segments with exact end points rather than drawArc (whole 1/16 degrees, pixels off
    // on a large radius at printer resolution) or arcTo (ends measured off the true arc).
    const std::vector<TCubic> cubics = ArcToCubics(arc);
    // The stroke reaches a little beyond both ends along the tangents, so that both end
    // pixels are drawn whatever direction Qt scans in, and the edges that end on the arc meet
    // it without a notch.
    const TCubic& first = cubics.front();
    const TCubic& last = cubics.back();
    const QPointF startShift = -reachAlong(first.c1.x - first.p0.x, first.c1.y - first.p0.y);
    const QPointF endShift = reachAlong(last.p1.x - last.c2.x, last.p1.y - last.c2.y);
    QPainterPath path(pixelCentre(first.p0.x, first.p0.y) + startShift);
    for (const TCubic& c : cubics) {
        const QPointF in = &c == &first ? startShift : QPointF(0, 0);
        const QPointF out = &c == &last ? endShift : QPointF(0, 0);
        path.cubicTo(pixelCentre(c.c1.x, c.c1.y) + in, pixelCentre(c.c2.x, c.c2.y) + out,
                     pixelCentre(c.p1.x, c.p1.y) + out);
    }
    painter_.save();
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(pen_);
    painter_.drawPath(path);
    painter_.restore();
}

void TPainterCanvas::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void TPainterCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (to != position_) {
        painter_.setPen(pen_);
        // In double: the difference of two ints can overflow an int.
        const QPointF shift = lineShift(double(x) - position_.x(), double(y) - position_.y());
        painter_.drawLine(pixelCentre(position_.x(), position_.y()) + shift,
                          pixelCentre(x, y) + shift);
    }
    position_ = to;
}

void TPainterCanvas::SetPenColor(Color color) {
    pen_.setColor(QColor::fromRgb(color & 0xFFFFFFu));
    painter_.setPen(pen_);
}

void TPainterCanvas::SetPenWidth(int width) {
    // Qt draws a width of 0 as one pixel too, which is what GDI does with 0.
    pen_.setWidth(width < 0 ? 0 : width);
    painter_.setPen(pen_);
}

} // namespace clubdeco
