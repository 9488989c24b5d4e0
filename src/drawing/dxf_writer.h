// The outline as an ASCII DXF file (R12) at true size: millimetres, y up, ARC and LINE only.
#pragma once

#include "drawing/vector_writer.h"

namespace clubdeco {

/// CAD's y axis points up: the device's y is mirrored, and the arcs, counter-clockwise as seen
/// on the device, stay counter-clockwise as CAD counts angles. DXF's ARC is circular, so an
/// elliptical arc is refused.
class TDxfWriter : public TVectorWriter {
  public:
    using TVectorWriter::TVectorWriter;

  protected:
    void begin(std::string& out, const TBounds& bounds) const override;
    void arc(std::string& out, const TArcGeometry& arc) const override;
    void line(std::string& out, TPointF from, TPointF to) const override;
    void end(std::string& out) const override;
};

} // namespace clubdeco
