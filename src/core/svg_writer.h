// SVG at true size: width and height in mm, one user unit per millimetre, real circular arcs.
#pragma once

#include "core/vector_file.h"

namespace clubdeco {

/// Each stroke is one `path` (fills one filled `path`, texts a `text`). Each role is a group
/// that Inkscape and cutting software show as a layer, named as the DXF's layers are
/// (`<g id="fold" inkscape:groupmode="layer" inkscape:label="FOLD">`): marks at the bottom,
/// then guides, fold lines, labels, and the cut lines last, on top.
class TSvgWriter : public TVectorFile {
  public:
    using TVectorFile::TVectorFile;

  protected:
    std::string write(const TBoxMm& frame, const TBoxMm& drawing,
                      const std::vector<Item>& items) const override;
};

} // namespace clubdeco
