// SVG at true size: width and height in mm, one user unit per millimetre, real circular arcs.
#pragma once

#include "core/vector_file.h"

namespace clubdeco {

/// Each stroke is one `path` (fills one filled `path`, texts a `text`). Cut lines stand at the
/// top level, where a cutter looks for them; the other roles each have a group named after
/// them (`<g id="fold">`).
class TSvgWriter : public TVectorFile {
  public:
    using TVectorFile::TVectorFile;

  protected:
    std::string write(const TBoxMm& frame, const TBoxMm& drawing,
                      const std::vector<Item>& items) const override;
};

} // namespace clubdeco
