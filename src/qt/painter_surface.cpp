/*
 * Turns drawing given in millimetres into QPainter calls in device pixels, with one scale for
 * coordinates and widths. Lines and arcs become a QPainterPath, built as separate strokes for an
 * outline or as one closed contour for a fill. The drawing calls save the painter's state and
 * restore it afterwards, so pens, clips and transforms do not reach the next call, while a
 * transform the caller set beforehand still applies. BeginPage has to come before a page's
 * drawing, since it is what moves a paged device on.
 */
#include "qt/painter_surface.h"

#include "core/arc_geometry.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace clubdeco {

TPainterSurface::TPainterSurface(QPainter& painter, double pixelsPerMm, QPagedPaintDevice* device)
    : painter_(painter), scale_(pixelsPerMm), paged_(device) {}

void TPainterSurface::BeginPage(double, double) {
    // The device's first page is open once the painter is; its size is the device's own.
    if (pages_++ > 0 && paged_ != nullptr) {
        // Without a paged device this is skipped, and later pages are painted over the first.
        paged_->newPage();
    }
}

QPainterPath TPainterSurface::painterPath(const TPathMm& path, bool closed) const {
    QPainterPath out;
    bool first = true;
    // For a stroke each segment starts its own subpath, so a gap between segments stays a gap. For
    // a fill only the first segment moves; later ones are joined by a line, which keeps the
    // contour in one piece.
    auto moveOrLine = [&](QPointF p) {
        if (first || !closed) {
            out.moveTo(p);
        } else {
            out.lineTo(p);
        }
        first = false;
    };
    for (const TSegmentMm& segment : path.segments) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            moveOrLine(device(line->from));
            out.lineTo(device(line->to));
            continue;
        }
        const auto& arc = std::get<TArcMm>(segment);
        // Such an arc has no length. Skipping it leaves `first` as it was, so the next segment can
        // still open the contour.
        if (arc.radius == 0 || arc.sweep == 0) {
            continue;
        }
        // Counter-clockwise on the device, whichever way the arc runs: a clockwise arc is
        // the same curve taken from its end.
        TArcGeometry geometry;
        geometry.centre = {arc.centre.x * scale_, arc.centre.y * scale_};
        geometry.rx = geometry.ry = arc.radius * scale_;
        const double sweep = std::min(std::fabs(arc.sweep), 2 * std::numbers::pi);
        // In degrees, an arc from 90 with sweep -30 is handed over as start 60, sweep 30.
        geometry.startAngle = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
        geometry.sweep = sweep;
        const std::vector<TCubic> cubics = ArcToCubics(geometry);
        if (arc.sweep >= 0) {
            moveOrLine({cubics.front().p0.x, cubics.front().p0.y});
            for (const TCubic& c : cubics) {
                out.cubicTo(c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.p1.x, c.p1.y);
            }
        } else {
            // Walks the curves backwards and swaps the control points of each, so the path still
            // runs from the arc's own start to its own end. Otherwise a closed contour would be
            // joined to the wrong ends of its neighbours.
            moveOrLine({cubics.back().p1.x, cubics.back().p1.y});
            for (auto c = cubics.rbegin(); c != cubics.rend(); ++c) {
                out.cubicTo(c->c2.x, c->c2.y, c->c1.x, c->c1.y, c->p0.x, c->p0.y);
            }
        }
    }
    if (closed) {
        out.closeSubpath();
    }
    return out;
}

void TPainterSurface::Stroke(const TPathMm& path, const TPenMm& pen) {
    QPen qpen(QColor::fromRgb(pen.color & 0xFFFFFFu));
    // Never thinner than one device pixel: a 0.2 mm line stays visible on any device.
    const double widthPx = std::max(pen.widthMm * scale_, 1.0);
    qpen.setWidthF(widthPx);
    // Flat caps: a line stops at its end point instead of reaching half a width beyond it.
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (!pen.dashMm.empty()) {
        // Qt counts dashes in pen widths.
        QList<qreal> pattern;
        // Divides by the widened pen, not the requested one. At 4 pixels per mm a 0.2 mm pen is
        // 0.8 pixels, raised to 1; a 2 mm dash is 8 pixels and so 8 pen widths.
        for (const double dash : pen.dashMm) {
            pattern.append(dash * scale_ / widthPx);
        }
        // Qt expects dash and gap in pairs. Repeating an odd list keeps its sequence: 1, 2, 3
        // becomes 1, 2, 3, 1, 2, 3.
        if (pattern.size() % 2 != 0) {
            pattern.append(pattern);
        }
        qpen.setDashPattern(pattern);
    }
    painter_.save();
    painter_.setPen(qpen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(painterPath(path, false));
    painter_.restore();
}

void TPainterSurface::Fill(const TPathMm& path, Color color, TRole) {
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor::fromRgb(color & 0xFFFFFFu));
    // The path keeps QPainterPath's default odd-even rule, so a region enclosed twice stays
    // unfilled.
    painter_.drawPath(painterPath(path, true));
    painter_.restore();
}

void TPainterSurface::Artwork(const TArtworkDrawing& artwork) {
    auto polygons = [&](const std::vector<std::vector<TPointMm>>& rings, bool closed) {
        QPainterPath out;
        for (const auto& ring : rings) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                if (i == 0) {
                    out.moveTo(device(ring[i]));
                } else {
                    out.lineTo(device(ring[i]));
                }
            }
            if (closed && !ring.empty()) {
                out.closeSubpath();
            }
        }
        return out;
    };
    painter_.save();
    // Both clips are set while the painter still has the page's transform; the raster's own
    // transform, added further down, does not move them.
    painter_.setClipPath(polygons({artwork.clip}, true));
    if (artwork.window) {
        const TBoxMm& w = *artwork.window;
        painter_.setClipRect(QRectF(device({w.left, w.top}), device({w.right, w.bottom})),
                             Qt::IntersectClip);
    }
    for (const TArtworkPath& path : artwork.paths) {
        QColor color = QColor::fromRgb(path.color & 0xFFFFFFu);
        color.setAlphaF(static_cast<float>(std::clamp(path.opacity, 0.0, 1.0)));
        // A filled shape is closed whatever its `closed` flag says; a stroked one only when the
        // flag is set.
        QPainterPath shape = polygons(path.rings, !path.stroke || path.closed);
        if (path.stroke) {
            QPen pen(color);
            // There is no one-pixel minimum here as in Stroke, but Qt draws a pen of width 0 as
            // one pixel wide.
            pen.setWidthF(path.width * scale_);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::RoundCap);
            painter_.setPen(pen);
            painter_.setBrush(Qt::NoBrush);
        } else {
            shape.setFillRule(path.evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(color);
        }
        painter_.drawPath(shape);
    }
    if (artwork.raster) {
        const TRgbaImage& raster = *artwork.raster;
        // The pixels are shared, not copied: the image lives only while it is drawn.
        const QImage image(raster.pixels.data(), raster.width, raster.height, raster.width * 4,
                           QImage::Format_RGBA8888);
        const TTransformMm& m = artwork.rasterToPage;
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        // Maps image pixels to millimetres and then to device pixels: 0.1 mm per image pixel at
        // 47.24 pixels per mm makes 4.724 device pixels. The final `true` combines this with the
        // painter's transform instead of replacing it, which would drop a scale correction. It
        // comes after the paths, which are already in device pixels.
        painter_.setWorldTransform(QTransform(m.a * scale_, m.b * scale_, m.c * scale_,
                                              m.d * scale_, m.e * scale_, m.f * scale_),
                                   true);
        painter_.drawImage(QPointF(0, 0), image);
    }
    painter_.restore();
}

void TPainterSurface::Text(const TTextMm& text) {
    painter_.save();
    QFont font("Sans Serif");
    // Qt takes whole pixel sizes above zero, so tiny text is held at 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.heightMm * scale_))));
    painter_.setFont(font);
    painter_.setPen(QColor::fromRgb(text.color & 0xFFFFFFu));
    // Moving before rotating makes the text turn about its own anchor point.
    painter_.translate(device(text.at));
    // Counter-clockwise as seen is a negative rotation for Qt (y down).
    painter_.rotate(-text.angle * 180 / std::numbers::pi);
    const QString s = QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size()));
    // Text that starts at its point needs no measuring, which shapes it a second time.
    const double width =
        text.anchor == TTextMm::Anchor::Start ? 0 : painter_.fontMetrics().horizontalAdvance(s);
    // Shifts along the rotated baseline: text 40 pixels wide starts at -20 for Middle and at -40
    // for the remaining anchor.
    const double dx = text.anchor == TTextMm::Anchor::Start    ? 0
                      : text.anchor == TTextMm::Anchor::Middle ? -width / 2
                                                               : -width;
    painter_.drawText(QPointF(dx, 0), s);
    painter_.restore();
}

} // namespace clubdeco
