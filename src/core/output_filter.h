// What a front end may ask of any output, whatever its layout or format: the cut lines alone
// (for a cutting machine or laser), and pages mirrored (for printing on the back of transfer
// film). One surface in front of the real one does both, so every layout and format gets them.
#pragma once

#include "core/page_surface.h"

namespace clubdeco {

struct TOutputOptions {
    bool cutOnly = false; ///< only strokes and fills of the cut role; no text at all
    bool mirror = false;  ///< each page mirrored left to right, its text still readable

    bool any() const { return cutOnly || mirror; }
};

/// x → width − x: a page `widthMm` wide mirrored left to right about its middle.
TTransformMm MirrorTransform(double widthMm);

/// Passes what is drawn on to `out` as `options` ask. Cut-only drops every stroke and fill of
/// another role and every text; pages still begin and end. A mirrored page has its geometry
/// mirrored about the page's middle (an arc's sweep reversed); a text goes to the mirrored place
/// of its own box and reads as before, left to right: its anchor moves to the other end and
/// its angle turns to the mirrored direction, so that it covers the mirror image of its
/// unmirrored box.
class TOutputFilter : public TPageSurface {
  public:
    TOutputFilter(TPageSurface& out, TOutputOptions options) : out_(out), options_(options) {}

    void BeginPage(double widthMm, double heightMm) override;
    void Stroke(const TPathMm& path, const TPenMm& pen) override;
    void Fill(const TPathMm& path, Color color, TRole role) override;
    void Text(const TTextMm& text) override;
    /// Artwork is no cut line: cut-only leaves it out.
    void Artwork(const TArtworkDrawing& artwork) override;
    void EndPage() override { out_.EndPage(); }

  private:
    TPageSurface& out_;
    TOutputOptions options_;
    TTransformMm mirror_; ///< identity unless mirrored
};

} // namespace clubdeco
