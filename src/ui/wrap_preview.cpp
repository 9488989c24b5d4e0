// The 3D preview: a ray through each pixel meets the cone; the point met is unrolled onto the
// flat template drawn once per change.
#include "ui/wrap_preview.h"

#include "layout/compose.h"
#include "qt/painter_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace clubdeco::ui {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2 * Pi;

// The cone a template wraps: radii of its narrow and wide ends, its height along the axis and
// its surface length from end to end, in millimetres.
struct TCone {
    double r1 = 0, r2 = 0, height = 0, slant = 0;
};

TCone coneOf(const TTemplate& shape) {
    TCone cone;
    if (shape.kind == TTemplateKind::Rectangle) {
        cone.r1 = cone.r2 = shape.widthMm / TwoPi;
        cone.height = cone.slant = shape.heightMm;
        return cone;
    }
    // The sector's opening is the share of a whole turn that the club's round takes of the
    // slant radius: r = ρ·sin a with sin a = 2·halfAngle / 2π.
    const TSectorMm& s = shape.sector;
    const double sinA = std::clamp(2 * s.halfAngle / TwoPi, 0.0, 1.0);
    cone.r1 = s.innerRadius * sinA;
    cone.r2 = s.outerRadius * sinA;
    cone.slant = s.outerRadius - s.innerRadius;
    cone.height = cone.slant * std::sqrt(1 - sinA * sinA);
    return cone;
}

} // namespace

TPointMm WrappedToTemplate(const TTemplate& shape, double turnsRound, double along) {
    if (shape.kind == TTemplateKind::Rectangle) {
        return {shape.widthMm * turnsRound, along};
    }
    // θ = −Θ/2 + Θ·φ/2π from the axis of symmetry, ρ from the apex.
    const double theta = shape.sector.halfAngle * (2 * turnsRound - 1);
    const double rho = shape.sector.innerRadius + along;
    return {rho * std::sin(theta), rho * std::cos(theta)};
}

TFlatTemplate RenderFlatTemplate(const TTemplate& shape, int longestPx) {
    TBoxMm box = Bounds(shape.outline());
    // Room for the artwork's bleed and the cut line's pen.
    const double grow = 1 + (shape.artwork ? shape.artwork->bleedMm : 0);
    box.left -= grow;
    box.top -= grow;
    box.right += grow;
    box.bottom += grow;
    TFlatTemplate flat;
    flat.topLeft = {box.left, box.top};
    flat.pxPerMm = std::min(4.0, longestPx / std::max({box.width(), box.height(), 1.0}));
    const int width = std::max(1, int(std::ceil(box.width() * flat.pxPerMm)));
    const int height = std::max(1, int(std::ceil(box.height() * flat.pxPerMm)));
    flat.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    flat.image.fill(Qt::transparent);
    QPainter painter(&flat.image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(-box.left * flat.pxPerMm, -box.top * flat.pxPerMm);
    TPainterSurface surface(painter, flat.pxPerMm);
    surface.BeginPage(box.width(), box.height());
    // The paper, then what the pages draw on it. Lines are drawn at least a pixel and a half
    // wide, so that the seam and the guides stay visible on the small picture.
    surface.Fill(shape.outline(), 0xFFFFFF, TRole::Cut);
    const TTransformMm identity;
    DrawTemplateArtwork(surface, shape, identity);
    const double least = 1.5 / flat.pxPerMm;
    TPenMm cut = CutPen();
    cut.widthMm = std::max(cut.widthMm, least);
    surface.Stroke(shape.outline(), cut);
    TPenMm guide = GuidePen();
    guide.widthMm = std::max(guide.widthMm, least);
    for (const TPathMm* path : shape.guides.all()) {
        if (!path->segments.empty()) {
            surface.Stroke(*path, guide);
        }
    }
    surface.EndPage();
    return flat;
}

QImage RenderWrapped(const TTemplate& shape, const TFlatTemplate& flat, double turnRad, QSize size,
                     double tiltRad) {
    QImage out(size, QImage::Format_RGB32);
    const QRgb background = qRgb(226, 228, 232);
    out.fill(background);
    const TCone cone = coneOf(shape);
    const double rMax = std::max({cone.r1, cone.r2, 1e-9});
    const double sinB = std::sin(tiltRad), cosB = std::cos(tiltRad);
    // Pixels per millimetre that fit the club, seen tilted, with a margin.
    const double scale = 0.88 * std::min(size.width() / (2 * rMax),
                                         size.height() / (cone.height * cosB + 2 * rMax * sinB));
    if (!(scale > 0) || !std::isfinite(scale) || flat.image.isNull()) {
        return out;
    }
    // The axis is y, the narrow end up at y = H/2; the viewer looks along d from above the
    // +z side; u and v are the picture's right and up.
    const double halfH = cone.height / 2;
    const double dy = -sinB, dz = -cosB;
    // The radius at height y: a0 + a1·y.
    const double a1 = cone.height > 0 ? -(cone.r2 - cone.r1) / cone.height : 0;
    const double a0 = (cone.r1 + cone.r2) / 2;
    const double alongPerHeight = cone.height > 0 ? cone.slant / cone.height : 1;
    // Lit from the viewer's side, a little from above and the left.
    double lx = -0.35, ly = 0.45, lz = 1;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= ln;
    ly /= ln;
    lz /= ln;
    const QRgb* texels = reinterpret_cast<const QRgb*>(flat.image.constBits());
    const int texW = flat.image.width(), texH = flat.image.height();
    const int stride = flat.image.bytesPerLine() / 4;
    for (int py = 0; py < size.height(); ++py) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(py));
        const double sy = (size.height() / 2.0 - (py + 0.5)) / scale;
        for (int px = 0; px < size.width(); ++px) {
            const double sx = (px + 0.5 - size.width() / 2.0) / scale;
            // The ray o + t·d with o = sx·u + sy·v.
            const double ox = sx, oy = sy * cosB, oz = -sy * sinB;
            // x² + z² = (a0 + a1·y)² along the ray.
            const double rOrigin = a0 + a1 * oy;
            const double A = dz * dz - a1 * a1 * dy * dy;
            const double B = 2 * (oz * dz - rOrigin * a1 * dy);
            const double C = ox * ox + oz * oz - rOrigin * rOrigin;
            double roots[2];
            int count = 0;
            if (std::fabs(A) < 1e-12) {
                if (std::fabs(B) > 1e-12) {
                    roots[count++] = -C / B;
                }
            } else {
                const double disc = B * B - 4 * A * C;
                if (disc < 0) {
                    continue;
                }
                const double q = std::sqrt(disc);
                const double t1 = (-B - q) / (2 * A), t2 = (-B + q) / (2 * A);
                roots[count++] = std::min(t1, t2);
                roots[count++] = std::max(t1, t2);
            }
            for (int k = 0; k < count; ++k) {
                const double t = roots[k];
                const double x = ox, y = oy + t * dy, z = oz + t * dz;
                const double r = a0 + a1 * y;
                if (y < -halfH || y > halfH || r < 0) {
                    continue;
                }
                // The outside faces the viewer where the normal does; the inside is seen
                // through an open end.
                double nx = x, ny = -r * a1, nz = z;
                const double nn = std::sqrt(nx * nx + ny * ny + nz * nz);
                if (nn > 0) {
                    nx /= nn;
                    ny /= nn;
                    nz /= nn;
                }
                const bool inside = nz * -dz + ny * -dy < 0;
                const double facing =
                    inside ? -(nx * lx + ny * ly + nz * lz) : nx * lx + ny * ly + nz * lz;
                const double shade = (inside ? 0.45 : 1.0) * (0.3 + 0.7 * std::max(0.0, facing));
                double turns = (std::atan2(x, z) + turnRad) / TwoPi;
                turns -= std::floor(turns);
                const TPointMm at = WrappedToTemplate(shape, turns, (halfH - y) * alongPerHeight);
                const int tx = int(std::floor((at.x - flat.topLeft.x) * flat.pxPerMm));
                const int ty = int(std::floor((at.y - flat.topLeft.y) * flat.pxPerMm));
                QRgb colour = qRgb(255, 255, 255);
                if (tx >= 0 && ty >= 0 && tx < texW && ty < texH) {
                    // Premultiplied over white paper.
                    const QRgb c = texels[ty * stride + tx];
                    const int a = qAlpha(c);
                    colour = qRgb(qRed(c) + 255 - a, qGreen(c) + 255 - a, qBlue(c) + 255 - a);
                }
                row[px] = qRgb(int(qRed(colour) * shade), int(qGreen(colour) * shade),
                               int(qBlue(colour) * shade));
                break;
            }
        }
    }
    return out;
}

TWrapPreview::TWrapPreview(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
    setToolTip(tr("The section wrapped on the club, seam at the back at the start; drag to "
                  "turn it"));
    // About eight seconds a turn.
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &TWrapPreview::step);
}

void TWrapPreview::setTemplate(const std::optional<TTemplate>& shape) {
    if (!shape) {
        shape_.reset();
        flat_ = {};
        timer_.stop();
    } else {
        shape_ = std::make_shared<const TTemplate>(*shape);
        flat_ = RenderFlatTemplate(*shape_);
        if (isVisible()) {
            timer_.start();
        }
    }
    stale_ = true;
    update();
}

void TWrapPreview::setTurn(double turnRad) {
    turn_ = std::remainder(turnRad, TwoPi);
    stale_ = true;
    update();
}

void TWrapPreview::step() {
    setTurn(turn_ + TwoPi / 160);
}

QImage TWrapPreview::frame() {
    if (stale_ || frame_.size() != size()) {
        // Drawn at most 360 pixels across and scaled up: a turn stays smooth on a large
        // window.
        const double shrink = std::min(1.0, 360.0 / std::max({width(), height(), 1}));
        const QSize drawn(std::max(1, int(width() * shrink)), std::max(1, int(height() * shrink)));
        QImage image(drawn, QImage::Format_RGB32);
        if (shape_) {
            image = RenderWrapped(*shape_, flat_, turn_, drawn);
        } else {
            image.fill(palette().color(QPalette::Window));
        }
        frame_ = shrink < 1 ? image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            : image;
        stale_ = false;
    }
    return frame_;
}

void TWrapPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, frame());
    if (!shape_) {
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("Compute a pattern to see it wrapped on the club"));
    }
}

void TWrapPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shape_ && !dragX_) {
        timer_.start();
    }
}

void TWrapPreview::hideEvent(QHideEvent* event) {
    // Nothing turns unseen.
    timer_.stop();
    QWidget::hideEvent(event);
}

void TWrapPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragX_ = int(event->position().x());
        timer_.stop();
        setCursor(Qt::ClosedHandCursor);
    }
}

void TWrapPreview::mouseMoveEvent(QMouseEvent* event) {
    if (!dragX_) {
        return;
    }
    const int x = int(event->position().x());
    // The surface follows the pointer: dragging right brings what was left to the front.
    setTurn(turn_ - (x - *dragX_) * Pi / std::max(1, width()));
    dragX_ = x;
}

void TWrapPreview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragX_) {
        dragX_.reset();
        setCursor(Qt::OpenHandCursor);
        if (shape_ && isVisible()) {
            timer_.start();
        }
    }
}

} // namespace clubdeco::ui
