// A canvas that keeps what it was asked to draw, for tests and the command line's listing.
#pragma once

#include "drawing/canvas.h"
#include "drawing/outline.h"

#include <vector>

namespace clubdeco {

class TRecordingCanvas : public TCanvas {
  public:
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        ops.push_back({TCanvasOp::Kind::Arc, {x1, y1, x2, y2, x3, y3, x4, y4}});
    }
    void MoveTo(int x, int y) override { ops.push_back({TCanvasOp::Kind::MoveTo, {x, y}}); }
    void LineTo(int x, int y) override { ops.push_back({TCanvasOp::Kind::LineTo, {x, y}}); }
    void SetPenColor(Color color) override { penColor = color; }
    void SetPenWidth(int width) override { penWidth = width; }

    std::vector<TCanvasOp> ops;
    Color penColor = Black;
    int penWidth = 1;
};

} // namespace clubdeco
