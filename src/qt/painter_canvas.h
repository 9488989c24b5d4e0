// The canvas on a QPainter: the window's drawing area and the printer's page.
#pragma once

#include "core/canvas.h"

#include <QPainter>
#include <QPen>
#include <QPoint>

namespace clubdeco {

/// Draws on the painter in its device pixels. The pen is cosmetic (its width is in device
/// pixels whatever the painter's transform) with flat caps. Antialiasing is the painter's
/// owner's choice; with it off (as on screen) a 1-pixel pen lights exactly the pixels that the
/// integer coordinates name. The painter must outlive the canvas.
class TPainterCanvas : public TCanvas {
  public:
    explicit TPainterCanvas(QPainter& painter);

    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void SetPenColor(Color color) override;
    void SetPenWidth(int width) override;

  private:
    QPainter& painter_;
    QPen pen_;
    QPoint position_;
};

} // namespace clubdeco
