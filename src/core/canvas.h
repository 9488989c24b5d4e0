// The drawing surface the outline is issued to: integer device pixels, x right, y down.
#pragma once

#include "core/color.h"

namespace clubdeco {

/// The operations of a Windows-style canvas. Implementations: a recording canvas, a QPainter
/// canvas (window and printer) and the SVG and DXF writers.
class TCanvas {
  public:
    virtual ~TCanvas() = default;

    /// Part of the ellipse inscribed in the rectangle with corners (x1, y1) and (x2, y2). It
    /// starts where the ray from the rectangle's centre through (x3, y3) meets the ellipse and
    /// runs counter-clockwise as seen on the device (y down) to where the ray through (x4, y4)
    /// meets it; coinciding start and end points give the whole ellipse. The current position
    /// is neither used nor moved.
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    /// Makes (x, y) the current position without drawing.
    virtual void MoveTo(int x, int y) = 0;
    /// Draws from the current position to (x, y), leaving out the end pixel; (x, y) becomes
    /// the current position.
    virtual void LineTo(int x, int y) = 0;
    virtual void SetPenColor(Color color) = 0;
    /// Pen width in device pixels.
    virtual void SetPenWidth(int width) = 0;
};

} // namespace clubdeco
