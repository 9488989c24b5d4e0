#include "core/vector_file.h"

#include "core/failure.h"
#include "core/mapping.h"
#include "platform/file_output.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace clubdeco {

void TVectorFile::BeginPage(double widthMm, double heightMm) {
    if (begun_) {
        throw TFailure("A vector file holds one page");
    }
    begun_ = true;
    widthMm_ = widthMm;
    heightMm_ = heightMm;
}

void TVectorFile::Stroke(const TPathMm& path, const TPenMm& pen) {
    items_.push_back({Item::Kind::Stroke, path, pen, Black, {}, {}});
}

void TVectorFile::Fill(const TPathMm& path, Color color, TRole role) {
    TPenMm pen;
    pen.role = role;
    items_.push_back({Item::Kind::Fill, path, pen, color, {}, {}});
}

void TVectorFile::Text(const TTextMm& text) {
    items_.push_back({Item::Kind::Text, {}, {}, text.color, text, {}});
}

void TVectorFile::Artwork(const TArtworkDrawing& artwork) {
    Item item{Item::Kind::Artwork, {}, {}, Black, {}, {}};
    item.artwork = std::make_shared<const TArtworkDrawing>(artwork);
    items_.push_back(std::move(item));
}

std::string TVectorFile::document() const {
    TBoxMm drawing;
    for (const Item& item : items_) {
        if (item.kind == Item::Kind::Artwork) {
            // The artwork reaches as far as its clip: the template's area and its bleed.
            for (const TPointMm p : item.artwork->clip) {
                drawing.include(p);
            }
        } else if (item.kind == Item::Kind::Text) {
            drawing.include(item.text.at);
        } else {
            drawing.include(Bounds(item.path));
        }
    }
    if (frame_ == Frame::Page || drawing.isEmpty) {
        const TBoxMm frame = frame_ == Frame::Page ? TBoxMm{0, 0, widthMm_, heightMm_, false}
                                                   : TBoxMm{0, 0, 0, 0, false};
        checkRange(frame, drawing);
        return write(frame, drawing, items_);
    }
    // Moved into its own frame, a drawing far out (a shift of light years) would keep none of
    // its shape: beyond MaxDistanceMm it is refused as too large.
    for (const double v : {drawing.left, drawing.top, drawing.right, drawing.bottom}) {
        if (!(std::fabs(v) <= MaxDistanceMm)) {
            throw TFailure("The drawing is too large to write: it lies more than 1000 km from "
                           "its page's origin");
        }
    }
    // The drawing's own frame has its origin at the frame's top-left corner: where the page's
    // origin lies far away (the apex of a near cylinder, hundreds of metres off), the file
    // still holds only the drawing's own extent.
    const TTransformMm toFrame =
        TTransformMm::Translation(MarginMm - drawing.left, MarginMm - drawing.top);
    const TBoxMm frame{0, 0, drawing.width() + 2 * MarginMm, drawing.height() + 2 * MarginMm,
                       false};
    const TBoxMm shifted{drawing.left + toFrame.e, drawing.top + toFrame.f,
                         drawing.right + toFrame.e, drawing.bottom + toFrame.f, false};
    checkRange(frame, shifted);
    std::vector<Item> moved = items_;
    for (Item& item : moved) {
        if (item.kind == Item::Kind::Artwork) {
            item.artwork =
                std::make_shared<const TArtworkDrawing>(Transformed(*item.artwork, toFrame));
        } else if (item.kind == Item::Kind::Text) {
            item.text.at = toFrame(item.text.at);
        } else {
            item.path = Transformed(item.path, toFrame);
        }
    }
    return write(frame, shifted, moved);
}

void TVectorFile::checkRange(const TBoxMm& frame, const TBoxMm& drawing) {
    for (const double v : {frame.left, frame.top, frame.right, frame.bottom, drawing.left,
                           drawing.top, drawing.right, drawing.bottom}) {
        if (!(std::fabs(v) <= MaxCoordinateMm)) {
            char limit[64];
            std::snprintf(limit, sizeof limit, "%.1f m", MaxCoordinateMm / 1000);
            throw TFailure(
                std::string("The drawing is too large to write: a vector file holds at most ") +
                limit + " across and down");
        }
    }
}

void TVectorFile::save(const std::string& path) const {
    const std::string bytes = document();
    try {
        WriteOutput(path, bytes);
    } catch (const TOutputFailure& failure) {
        throw TFailure(failure.what());
    }
}

} // namespace clubdeco
