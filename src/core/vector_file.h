// Vector files at true size (SVG, DXF): one page surface in millimetres for every format. The
// surface keeps what is drawn on its one page; the document is written from it at the end:
// the frame, then each item in order, each format in a subclass.
#pragma once

#include "core/geometry.h"
#include "core/page_surface.h"

#include <memory>
#include <string>
#include <vector>

namespace clubdeco {

class TVectorFile : public TPageSurface {
  public:
    /// The document's frame: the page as begun, or the drawing's bounds with MarginMm on every
    /// side (the size given to BeginPage is then not used), so that cutting software finds
    /// every stroke inside the canvas. Coordinates are the page's, or the drawing frame's
    /// from its top-left corner (only an arc's centre may lie far outside it).
    enum class Frame { Page, Drawing };
    static constexpr double MarginMm = 2;
    /// A page or a drawing larger than this (214 m) is refused: readers take coordinates of
    /// at most ten significant digits.
    static constexpr double MaxCoordinateMm = 214748.3647;
    /// How far from the page's origin a drawing may lie and still be moved into its own frame
    /// to the micrometre (1000 km: a double still holds 10⁻⁷ mm there).
    static constexpr double MaxDistanceMm = 1e9;

    explicit TVectorFile(Frame frame = Frame::Page) : frame_(frame) {}

    /// The one page of the file; a second page throws TFailure.
    void BeginPage(double widthMm, double heightMm) override;
    void Stroke(const TPathMm& path, const TPenMm& pen) override;
    void Fill(const TPathMm& path, Color color, TRole role) override;
    void Text(const TTextMm& text) override;
    void Artwork(const TArtworkDrawing& artwork) override;
    void EndPage() override {}

    /// One thing drawn, in the order drawn.
    struct Item {
        enum class Kind { Stroke, Fill, Text, Artwork };
        Kind kind;
        TPathMm path;                                   ///< strokes and fills
        TPenMm pen;                                     ///< strokes
        Color color;                                    ///< fills
        TTextMm text;                                   ///< texts
        std::shared_ptr<const TArtworkDrawing> artwork; ///< artwork
        TRole role() const { return kind == Kind::Text ? text.role : pen.role; }
    };

    /// The whole file's text. Throws TFailure when a coordinate is out of range.
    std::string document() const;
    /// Writes the document to `path` through a new file beside it that replaces `path` only
    /// once complete, or to standard output for "-" (WriteOutput). Throws TFailure.
    void save(const std::string& path) const;

  protected:
    /// The document of `items` in `frame` (page millimetres, y down).
    virtual std::string write(const TBoxMm& frame, const TBoxMm& drawing,
                              const std::vector<Item>& items) const = 0;

  private:
    /// Throws TFailure naming the limit when a coordinate of the frame or the drawing, as the
    /// file writes them, exceeds MaxCoordinateMm.
    static void checkRange(const TBoxMm& frame, const TBoxMm& drawing);

    Frame frame_;
    bool begun_ = false;
    double widthMm_ = 0;
    double heightMm_ = 0;
    std::vector<Item> items_;
};

} // namespace clubdeco
