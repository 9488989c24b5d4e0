// Vector files of the outline at true size (SVG, DXF): one lifecycle for every format. The
// canvas collects the strokes in device units; saving turns them into millimetres and hands
// them to the format: begin with the bounds, each arc and line in order, end.
#pragma once

#include "drawing/arc_geometry.h"
#include "drawing/canvas.h"
#include "platform/file_output.h"

#include <string>
#include <vector>

namespace clubdeco {

class TVectorWriter : public TCanvas {
  public:
    /// `unitsPerMm`: device units per millimetre, as the mapping that feeds the canvas used.
    explicit TVectorWriter(double unitsPerMm);

    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void SetPenColor(Color color) override { penColor_ = color; }
    /// Ignored: a cut line has no width, and the file carries geometry only.
    void SetPenWidth(int) override {}

    /// The whole file's text. Throws TFailure when the format cannot hold a stroke.
    std::string Document() const;
    /// Writes the document to `path` through a new file beside it that replaces `path` only
    /// once complete. Throws TFailure.
    void Save(const std::string& path) const;

  protected:
    /// Geometry in millimetres, y down as on the device.
    virtual void begin(std::string& out, const TBounds& bounds) const = 0;
    virtual void arc(std::string& out, const TArcGeometry& arc) const = 0;
    virtual void line(std::string& out, TPointF from, TPointF to) const = 0;
    virtual void end(std::string& out) const = 0;

    Color penColor() const { return penColor_; }

  private:
    struct TStroke {
        bool isArc;
        TArcGeometry arc; // for arcs
        TPointF from, to; // for lines
    };

    double unitsPerMm_;
    Color penColor_ = Black;
    TPointF position_;
    std::vector<TStroke> strokes_;
};

/// A number in plain decimal notation with "." whatever the locale: at most `decimals`
/// digits after the point, trailing zeros dropped, never "-0".
std::string FormatDecimal(double value, int decimals = 6);

} // namespace clubdeco
