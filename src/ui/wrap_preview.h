// The 3D preview: the section's template wrapped round its cone (or a cylinder), seen from a
// little above and turning. Drawn in software into an image, without OpenGL: each pixel's view
// ray meets the cone at an angle round the club and a height, which the unrolling takes back
// to a point of the flat template, drawn once by the pages' own drawing code.
#pragma once

#include "core/geometry.h"
#include "layout/template.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

namespace clubdeco::ui {

/// The template drawn flat as a page draws it (paper, artwork, cut line, guides), and where
/// its pixels lie in template millimetres.
struct TFlatTemplate {
    QImage image;       ///< premultiplied ARGB; transparent off the template
    TPointMm topLeft;   ///< the image's top-left corner in template millimetres
    double pxPerMm = 1; ///< image pixels per millimetre
};

/// Draws `shape` flat, its longer side at most `longestPx` pixels.
TFlatTemplate RenderFlatTemplate(const TTemplate& shape, int longestPx = 1000);

/// The template point at `turnsRound` (0 … 1 from the seam, the way the template runs from its
/// left edge) and `along` millimetres of surface from the narrow end (a cylinder's top edge).
TPointMm WrappedToTemplate(const TTemplate& shape, double turnsRound, double along);

/// The section wrapped round its cone, narrow end up, seen from `tiltRad` above its middle,
/// turned by `turnRad`: the point `turnRad` round the club from the seam faces the viewer.
/// `flat` is RenderFlatTemplate(shape). Shaded as lit from the front and a little above.
QImage RenderWrapped(const TTemplate& shape, const TFlatTemplate& flat, double turnRad, QSize size,
                     double tiltRad = 0.35);

/// A turning view of the wrapped section: a timer turns it while it is shown (paused while
/// hidden or dragged), dragging turns it by hand.
class TWrapPreview : public QWidget {
    Q_OBJECT

  public:
    explicit TWrapPreview(QWidget* parent = nullptr);

    /// The template to show; none shows a word in place of a club.
    void setTemplate(const std::optional<TTemplate>& shape);
    bool hasTemplate() const { return shape_ != nullptr; }
    /// How far it is turned, in radians (RenderWrapped's turnRad).
    double turn() const { return turn_; }
    void setTurn(double turnRad);
    /// Whether the timer turns it now.
    bool isTurning() const { return timer_.isActive(); }
    /// The picture as it is shown now, at the widget's size.
    QImage frame();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void step();

    std::shared_ptr<const TTemplate> shape_;
    TFlatTemplate flat_;
    double turn_ = 0;
    QTimer timer_;
    std::optional<int> dragX_;
    QImage frame_;
    bool stale_ = true;
};

} // namespace clubdeco::ui
