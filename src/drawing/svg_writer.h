// The outline as an SVG file at true size: millimetre units, one path, real elliptical arcs.
#pragma once

#include "drawing/vector_writer.h"

namespace clubdeco {

/// One `path` in a document whose width and height are in mm and whose user unit is 1 mm,
/// sized to the strokes' bounds plus a small margin so that cutting software finds every
/// stroke inside the canvas.
class TSvgWriter : public TVectorWriter {
  public:
    using TVectorWriter::TVectorWriter;

    static constexpr double MarginMm = 2;
    static constexpr double StrokeMm = 0.1;

  protected:
    void begin(std::string& out, const TBounds& bounds) const override;
    void arc(std::string& out, const TArcGeometry& arc) const override;
    void line(std::string& out, TPointF from, TPointF to) const override;
    void end(std::string& out) const override;
};

} // namespace clubdeco
