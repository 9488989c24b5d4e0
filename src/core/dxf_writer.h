// ASCII DXF (R12) at true size: millimetres, y up, ARC, LINE and TEXT.
#pragma once

#include "core/vector_file.h"

namespace clubdeco {

/// CAD's y axis points up: the page's y is mirrored about the frame's bottom edge and x
/// counted from its left edge, so the drawing lies in positive coordinates with the frame's
/// lower-left corner at CAD's origin. Arcs keep their direction as CAD counts angles. Cut lines
/// lie on layer 0, every other role on a layer named after it (FOLD, GUIDE, MARK, LABEL); a
/// fill is written as its boundary.
class TDxfWriter : public TVectorFile {
  public:
    using TVectorFile::TVectorFile;

  protected:
    std::string write(const TBoxMm& frame, const TBoxMm& drawing,
                      const std::vector<Item>& items) const override;
};

} // namespace clubdeco
