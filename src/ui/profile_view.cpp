// The side view of a profile: one paint routine over a plain mapping, so that tests draw it
// into an image and look at the pixels where a piece lies.
#include "ui/profile_view.h"

#include "core/decimal_text.h"
#include "core/number_text.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace clubdeco::ui {

namespace {

constexpr double Margin = 14;       // pixels round the picture
constexpr double LegendHeight = 24; // pixels below it for the legend and the warnings
// The share of the strain allowed that is drawn full red.
constexpr double OverShare = 1.5;
// Beyond this a profile swings visibly between its stations: it wants more of them.
constexpr double OvershootWarningMm = 0.1;

// A number in the user's separator with at most `decimals` decimals.
QString decimal(double value, int decimals) {
    QString text = QString::fromStdString(TrimmedText(value, decimals));
    text.replace('.', QString::fromStdString(DecimalSeparator()));
    return text;
}

QString percent(double fraction) {
    return decimal(fraction * 100, 2) + " %";
}

// The piece's outline in pixels: a band its chord frustum, gores the curve between their ends,
// each mirrored about the axis.
QPolygonF outlineOf(const club::TProfilePiece& piece, const TSideMapping& m) {
    QPolygonF polygon;
    if (piece.edge.empty()) {
        polygon << m.map(piece.from.z, piece.from.r) << m.map(piece.to.z, piece.to.r)
                << m.map(piece.to.z, -piece.to.r) << m.map(piece.from.z, -piece.from.r);
        return polygon;
    }
    for (const club::TSidePoint& p : piece.edge) {
        polygon << m.map(p.z, p.r);
    }
    for (auto p = piece.edge.rbegin(); p != piece.edge.rend(); ++p) {
        polygon << m.map(p->z, -p->r);
    }
    return polygon;
}

double largestRadiusOf(const club::TProfilePiece& piece) {
    double r = std::max(piece.from.r, piece.to.r);
    for (const club::TSidePoint& p : piece.edge) {
        r = std::max(r, p.r);
    }
    return r;
}

} // namespace

QColor StrainColor(double strain, double allowed) {
    const double share = allowed > 0 && std::isfinite(strain)
                             ? std::clamp(strain / allowed, 0.0, OverShare)
                             : OverShare;
    // Hue 120° (green) at no strain, 45° (amber) at the strain allowed, 0° (red) half as much
    // again beyond it. Pieces are cut as long as the strain allows, so most come near amber.
    const double hue = share <= 1 ? 120 - 75 * share : 45 * (OverShare - share) / (OverShare - 1);
    return QColor::fromHsvF(static_cast<float>(hue / 360), 0.85f, 0.85f);
}

TProfileView::TProfileView(QWidget* parent) : QWidget(parent) {
    setObjectName("ProfileView");
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TProfileView::setPicture(std::optional<club::TProfilePicture> picture, const QString& why) {
    picture_ = std::move(picture);
    why_ = why;
    update();
}

TSideMapping TProfileView::MappingFor(const club::TProfilePicture& picture, QSize size) {
    const double width = std::max(1.0, size.width() - 2 * Margin);
    const double height = std::max(1.0, size.height() - 2 * Margin - LegendHeight);
    // A profile of no length (a flat disc) or no radius still gets a finite scale.
    const double length = std::max(picture.lengthZ, 1e-3);
    const double across = std::max(2 * picture.largestR, 1e-3);
    TSideMapping m;
    m.scale = std::min({width / length, height / across, 1000.0});
    m.left = Margin + (width - picture.lengthZ * m.scale) / 2;
    m.axisY = Margin + height / 2;
    return m;
}

TSideMapping TProfileView::mapping() const {
    return picture_ ? MappingFor(*picture_, size()) : TSideMapping{};
}

const club::TProfilePiece* TProfileView::pieceAt(QPointF at) const {
    if (!picture_) {
        return nullptr;
    }
    const TSideMapping m = mapping();
    const club::TProfilePiece* piece = picture_->pieceAt(m.zAt(at.x()));
    // Within the part's height there, with a few pixels to spare for a thin part.
    if (piece == nullptr || std::fabs(at.y() - m.axisY) > largestRadiusOf(*piece) * m.scale + 4) {
        return nullptr;
    }
    return piece;
}

QString TProfileView::Describe(const club::TProfilePiece& piece, double allowed) {
    const QString name = QString::fromStdString(piece.name);
    const QString from = decimal(piece.fromS / 10, 1), to = decimal(piece.toS / 10, 1);
    const QString strain = percent(piece.maxStrain), limit = percent(allowed);
    if (piece.gores) {
        return tr("%1: %2 gores, %3–%4 cm along the surface, strain %5 (allowed %6)")
            .arg(name)
            .arg(piece.count)
            .arg(from, to, strain, limit);
    }
    return tr("%1: %2–%3 cm along the surface, strain %4 (allowed %5)")
        .arg(name, from, to, strain, limit);
}

QString TProfileView::OvershootWarning(double mm) {
    if (!(mm > OvershootWarningMm)) {
        return {};
    }
    return tr("The curve swings %1 mm beyond its stations: measure more stations there")
        .arg(decimal(mm, 1));
}

void TProfileView::paint(QPainter& painter, QSize size) const {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!picture_) {
        painter.setPen(Qt::darkGray);
        painter.drawText(QRect(QPoint(0, 0), size).adjusted(8, 8, -8, -8),
                         Qt::AlignCenter | Qt::TextWordWrap,
                         why_.isEmpty() ? tr("No profile to show") : why_);
        return;
    }
    const club::TProfilePicture& picture = *picture_;
    const TSideMapping m = MappingFor(picture, size);

    // The axis, a little past both ends.
    painter.setPen(QPen(Qt::gray, 1, Qt::DashDotLine));
    painter.drawLine(m.map(-3, 0), m.map(picture.lengthZ + 3, 0));

    for (const club::TProfilePiece& piece : picture.pieces) {
        const QColor colour = StrainColor(piece.maxStrain, picture.allowedStrain);
        QColor fill = colour;
        fill.setAlpha(piece.gores ? 150 : 110);
        const QPolygonF outline = outlineOf(piece, m);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(outline);
        if (piece.gores) {
            // Gores are shaded: their pieces run along the surface, not round it.
            painter.setBrush(QBrush(colour.darker(160), Qt::BDiagPattern));
            painter.drawPolygon(outline);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour.darker(140), 1.5));
        painter.drawPolygon(outline);
    }
    // The seams between pieces, across the part.
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    for (std::size_t i = 1; i < picture.pieces.size(); ++i) {
        const club::TSidePoint& seam = picture.pieces[i].from;
        painter.drawLine(m.map(seam.z, seam.r), m.map(seam.z, -seam.r));
    }

    // The fitted curve, above and below the axis.
    QPainterPath curve;
    for (int side : {1, -1}) {
        for (std::size_t i = 0; i < picture.curve.size(); ++i) {
            const QPointF p = m.map(picture.curve[i].z, side * picture.curve[i].r);
            i == 0 ? curve.moveTo(p) : curve.lineTo(p);
        }
    }
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPath(curve);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 40, 140));
    for (const club::TSidePoint& station : picture.stations) {
        for (int side : {1, -1}) {
            painter.drawEllipse(m.map(station.z, side * station.r), 3, 3);
        }
    }
    painter.setBrush(Qt::NoBrush);

    // The legend: the colours from no strain past the strain allowed, which the tick marks.
    const double legendTop = size.height() - Margin - LegendHeight + 8;
    const QRectF bar(Margin, legendTop, 90, 10);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    for (double share : {0.0, 0.5, 1.0, 1.25, OverShare}) {
        gradient.setColorAt(share / OverShare, StrainColor(share, 1));
    }
    painter.fillRect(bar, gradient);
    painter.setPen(QPen(Qt::black, 1.5));
    const double tick = bar.left() + bar.width() / OverShare;
    painter.drawLine(QPointF(tick, bar.top() - 3), QPointF(tick, bar.bottom() + 3));
    const QFontMetricsF metrics(painter.font());
    const QString legend = tr("strain from 0 to %1 allowed (the mark), red beyond")
                               .arg(percent(picture.allowedStrain));
    painter.drawText(QPointF(bar.right() + 6, bar.bottom()), legend);
    double x = bar.right() + 6 + metrics.horizontalAdvance(legend) + 14;
    QStringList notes;
    if (const QString warning = OvershootWarning(picture.overshootMm); !warning.isEmpty()) {
        notes << warning;
    }
    if (!picture.cutFailure.empty()) {
        notes << QString::fromStdString(picture.cutFailure);
    }
    if (!notes.isEmpty()) {
        painter.setPen(QColor(190, 0, 0));
        painter.drawText(
            QRectF(x, legendTop - 4, std::max(10.0, size.width() - Margin - x), LegendHeight),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, notes.join("; "));
    }
}

void TProfileView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, size());
}

bool TProfileView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const club::TProfilePiece* piece = pieceAt(help->pos())) {
            QToolTip::showText(help->globalPos(), Describe(*piece, picture_->allowedStrain), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace clubdeco::ui
