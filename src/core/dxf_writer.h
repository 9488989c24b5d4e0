// ASCII DXF (R12) at true size: millimetres, y up, LINE, ARC, CIRCLE and TEXT on layers of
// their own.
#pragma once

#include "core/vector_file.h"

namespace clubdeco {

/// CAD's y axis points up: the page's y is mirrored about the frame's bottom edge and x
/// counted from its left edge, so the drawing lies in positive coordinates with the frame's
/// lower-left corner at CAD's origin. Arcs keep their direction as CAD counts angles; a whole
/// circle is a CIRCLE. Every role lies on a layer named after it, each defined in the file's
/// tables with its colour and line type: CUT (the cut lines, colour 7, continuous), FOLD
/// (orange, dashed), GUIDE (green, dashed), MARK and LABEL (blue). Entities take their layer's
/// colour and line type. A fill is written as its boundary.
class TDxfWriter : public TVectorFile {
  public:
    using TVectorFile::TVectorFile;

  protected:
    std::string write(const TBoxMm& frame, const TBoxMm& drawing,
                      const std::vector<Item>& items) const override;
};

} // namespace clubdeco
