// A canvas that keeps what it was asked to draw: for tests, and for a printer's page that is
// sent to the device only when the job ends.
#pragma once

#include "core/canvas.h"
#include "core/outline.h"

#include <cstddef>
#include <vector>

namespace clubdeco {

class TRecordingCanvas : public TCanvas {
  public:
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        ops.push_back({TCanvasOp::Kind::Arc, {x1, y1, x2, y2, x3, y3, x4, y4}});
    }
    void MoveTo(int x, int y) override { ops.push_back({TCanvasOp::Kind::MoveTo, {x, y}}); }
    void LineTo(int x, int y) override { ops.push_back({TCanvasOp::Kind::LineTo, {x, y}}); }
    void SetPenColor(Color color) override {
        penColor = color;
        pens_.push_back({ops.size(), penColor, penWidth});
    }
    void SetPenWidth(int width) override {
        penWidth = width;
        pens_.push_back({ops.size(), penColor, penWidth});
    }

    /// Issues everything kept so far to `target` in order, each pen change before the
    /// operation that followed it.
    void Replay(TCanvas& target) const {
        std::size_t pen = 0;
        for (std::size_t i = 0; i <= ops.size(); ++i) {
            for (; pen < pens_.size() && pens_[pen].before == i; ++pen) {
                target.SetPenColor(pens_[pen].color);
                target.SetPenWidth(pens_[pen].width);
            }
            if (i < ops.size()) {
                IssueOp(target, ops[i]);
            }
        }
    }

    /// The drawing operations, in order.
    std::vector<TCanvasOp> ops;
    /// The pen as the last change left it.
    Color penColor = Black;
    int penWidth = 1;

  private:
    struct PenChange {
        std::size_t before; ///< the index of the operation it precedes
        Color color;
        int width;
    };
    std::vector<PenChange> pens_;
};

} // namespace clubdeco
