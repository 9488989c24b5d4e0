// What a front end may ask of any output, whatever its layout or format: the cut lines alone
// (for a cutting machine or laser), and pages mirrored (for printing on the back of transfer
// film). One surface in front of the real one does both, so every layout and format gets them.
#pragma once

#include "core/page_surface.h"

#include <memory>
#include <string>
#include <vector>

namespace clubdeco {

/// A page's cut lines as they were drawn on it, for the cut file of a print-and-cut PDF.
struct TCutPage {
    double widthMm = 0, heightMm = 0;
    std::vector<TPathMm> cuts;
};

struct TOutputOptions {
    bool cutOnly = false; ///< only strokes and fills of the cut role; no text at all
    bool mirror = false;  ///< each page mirrored left to right, its text still readable
    /// Print then cut (Silhouette): every page carries the cutter's registration marks, and
    /// its cut lines are kept here, page by page, for the cut file. None for a plain output.
    std::shared_ptr<std::vector<TCutPage>> printAndCut;
    /// Whether a read-only cut file is replaced (--force); otherwise it is refused.
    bool replaceReadOnly = false;

    bool any() const { return cutOnly || mirror || printAndCut; }
};

/// Silhouette Studio's registration marks as it places them by default (type 1): 10 mm in
/// from the page's edges, a filled 5 mm square at the top left, and corner marks of two 20 mm
/// arms, 0.5 mm thick, at the top right and the bottom left.
namespace silhouette {
inline constexpr double InsetMm = 10, SquareMm = 5, ArmMm = 20, LineMm = 0.5;
/// The margin that keeps templates clear of the marks, with 2 mm to spare.
inline constexpr double MarginMm = InsetMm + SquareMm + 2;
} // namespace silhouette

/// Draws the registration marks on a page `widthMm` × `heightMm`, black, as marks.
void DrawSilhouetteMarks(TPageSurface& surface, double widthMm, double heightMm);

/// The cut files of a print-and-cut PDF written to `pdfPath`: its cut lines, page by page, as
/// SVG in the PDF's page frame, beside it: NAME-cut.svg for one page, NAME-cut-K.svg for each
/// of more. Returns the files written, none for a plain output. Throws TFailure when a file
/// cannot be written, and before writing any when one of them is read-only (unless
/// options.replaceReadOnly).
std::vector<std::string> WriteCutFiles(const TOutputOptions& options, const std::string& pdfPath);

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
    void EndPage() override;

  private:
    /// Throws TFailure when a cut line comes near the registration marks.
    void refuseOverMarks(const TPathMm& cut) const;

  private:
    TPageSurface& out_;
    TOutputOptions options_;
    TTransformMm mirror_; ///< identity unless mirrored
    double widthMm_ = 0, heightMm_ = 0;
};

} // namespace clubdeco
