// A canvas that keeps its operations, pen changes included, to replay them on another later.
#pragma once

#include "drawing/canvas.h"

#include <functional>
#include <vector>

namespace clubdeco {

class TDeferredCanvas : public TCanvas {
  public:
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
        steps_.push_back([=](TCanvas& c) { c.Arc(x1, y1, x2, y2, x3, y3, x4, y4); });
    }
    void MoveTo(int x, int y) override {
        steps_.push_back([=](TCanvas& c) { c.MoveTo(x, y); });
    }
    void LineTo(int x, int y) override {
        steps_.push_back([=](TCanvas& c) { c.LineTo(x, y); });
    }
    void SetPenColor(Color color) override {
        steps_.push_back([=](TCanvas& c) { c.SetPenColor(color); });
    }
    void SetPenWidth(int width) override {
        steps_.push_back([=](TCanvas& c) { c.SetPenWidth(width); });
    }

    /// Issues every operation kept so far to `target`, in order.
    void Replay(TCanvas& target) const {
        for (const auto& step : steps_) {
            step(target);
        }
    }

  private:
    std::vector<std::function<void(TCanvas&)>> steps_;
};

} // namespace clubdeco
