// The side view of a measured profile: the club part to scale, its axis across the widget, the
// fitted curve mirrored about it, the stations as dots and the bands and gores drawn on it in
// the colour of their largest strain against the strain allowed.
#pragma once

#include "club/profile_picture.h"

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace clubdeco::ui {

/// Green at no strain, amber at the strain allowed, red at half as much again and beyond.
QColor StrainColor(double strain, double allowed);

/// The view's mapping from side-view millimetres to widget pixels: equal scale across and
/// along, the whole part fitted inside a margin, the axis half-way down. Pixel y grows
/// downwards, so a radius above the axis is subtracted.
struct TSideMapping {
    double scale = 1; ///< pixels per millimetre
    double left = 0;  ///< pixel x of z = 0
    double axisY = 0; ///< pixel y of the axis
    QPointF map(double z, double r) const { return {left + z * scale, axisY - r * scale}; }
    double zAt(double x) const { return (x - left) / scale; }
};

class TProfileView : public QWidget {
    Q_OBJECT

  public:
    explicit TProfileView(QWidget* parent = nullptr);

    /// Shows `picture`, or nothing (with `why` in its place) when there is none.
    void setPicture(std::optional<club::TProfilePicture> picture, const QString& why = {});
    const std::optional<club::TProfilePicture>& picture() const { return picture_; }

    /// Where the picture lies in a widget of `size`: room is left below for the legend.
    static TSideMapping MappingFor(const club::TProfilePicture& picture, QSize size);
    TSideMapping mapping() const;
    /// The piece under widget point `at`; nullptr where there is none.
    const club::TProfilePiece* pieceAt(QPointF at) const;
    /// What hovering over `piece` tells: its name, from–to along the surface, its strain.
    static QString Describe(const club::TProfilePiece& piece, double allowed);

    /// The warning the view and the dialog show for a curve that swings `mm` beyond its
    /// stations; empty when it stays within 0.1 mm.
    static QString OvershootWarning(double mm);

    /// Draws the view into `painter` over `size`; paintEvent and tests call it.
    void paint(QPainter& painter, QSize size) const;

    QSize sizeHint() const override { return {520, 260}; }
    QSize minimumSizeHint() const override { return {200, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    std::optional<club::TProfilePicture> picture_;
    QString why_;
};

} // namespace clubdeco::ui
