// A surface of pages in millimetres: what printers, PDF, SVG, DXF and the print preview draw
// templates on. No device units and no toolkit types: each implementation maps millimetres to
// its own device last.
#pragma once

#include "core/artwork.h"
#include "core/color.h"
#include "core/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clubdeco {

/// What a stroke, fill or text is for. Files keep the roles apart (DXF layers, SVG groups), so
/// that a cutting machine can take the cut lines alone.
enum class TRole {
    Cut,   ///< the template's cut lines: black, solid
    Fold,  ///< fold lines of glue tabs
    Guide, ///< decoration guides (stripes, bands, notches)
    Mark,  ///< registration marks, seam ticks, overlap strips, rulers, scale boxes
    Label, ///< text
};

struct TPenMm {
    Color color = Black;
    double widthMm = 0.2;
    std::vector<double> dashMm; ///< on, off, on, … lengths; empty for a solid line
    TRole role = TRole::Cut;
};

struct TTextMm {
    enum class Anchor { Start, Middle, End };
    TPointMm at;         ///< the baseline's anchor point
    double heightMm = 3; ///< the font's em height
    std::string text;    ///< UTF-8
    double angle = 0;    ///< radians, counter-clockwise as seen (y down), as TArcMm's angles
    Anchor anchor = Anchor::Start;
    Color color = Black;
    TRole role = TRole::Label;
};

/// Artwork on a page, under everything else, in page millimetres: vector paths, or a raster
/// placed by `rasterToPage` (pixel units, (0, 0) its top-left corner), clipped to `clip` (a
/// closed ring) and to `window` when there is one.
struct TArtworkDrawing {
    std::vector<TPointMm> clip;
    std::optional<TBoxMm> window;
    std::vector<TArtworkPath> paths;
    std::shared_ptr<const TRgbaImage> raster;
    std::shared_ptr<const std::string> png; ///< the raster encoded, for files that embed it
    TTransformMm rasterToPage;
};

/// Artwork placed by `toPage` (template millimetres to the page's, without scaling), clipped
/// to `clip` (template millimetres) or the artwork's own clip, and to `window` on the page.
TArtworkDrawing PlaceArtwork(const TMappedArtwork& artwork, const TTransformMm& toPage,
                             const std::vector<TPointMm>* clip = nullptr,
                             const std::optional<TBoxMm>& window = {});

/// The artwork under a further transform of the page (a mirror, a shift).
TArtworkDrawing Transformed(const TArtworkDrawing& artwork, const TTransformMm& t);

class TPageSurface {
  public:
    virtual ~TPageSurface() = default;
    /// Starts a page of the given size as it lies (a landscape page is wider than tall).
    virtual void BeginPage(double widthMm, double heightMm) = 0;
    virtual void Stroke(const TPathMm& path, const TPenMm& pen) = 0;
    /// Fills the area the path's segments enclose, taken in order as one closed outline.
    virtual void Fill(const TPathMm& path, Color color, TRole role) = 0;
    virtual void Text(const TTextMm& text) = 0;
    /// Draws artwork; a surface that cannot (a DXF file) throws TFailure.
    virtual void Artwork(const TArtworkDrawing& artwork);
    virtual void EndPage() = 0;
};

} // namespace clubdeco
