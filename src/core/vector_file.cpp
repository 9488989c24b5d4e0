#include "core/vector_file.h"

#include "core/failure.h"
#include "core/mapping.h"
#include "platform/file_output.h"

#include <cmath>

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
    items_.push_back({Item::Kind::Stroke, path, pen, Black, {}});
}

void TVectorFile::Fill(const TPathMm& path, Color color, TRole role) {
    TPenMm pen;
    pen.role = role;
    items_.push_back({Item::Kind::Fill, path, pen, color, {}});
}

void TVectorFile::Text(const TTextMm& text) {
    items_.push_back({Item::Kind::Text, {}, {}, text.color, text});
}

std::string TVectorFile::document() const {
    TBoxMm drawing;
    for (const Item& item : items_) {
        if (item.kind == Item::Kind::Text) {
            drawing.include(item.text.at);
        } else {
            drawing.include(Bounds(item.path));
        }
    }
    TBoxMm frame;
    if (frame_ == Frame::Page) {
        frame = {0, 0, widthMm_, heightMm_, false};
    } else if (!drawing.isEmpty) {
        frame = {drawing.left - MarginMm, drawing.top - MarginMm, drawing.right + MarginMm,
                 drawing.bottom + MarginMm, false};
    } else {
        frame = {0, 0, 0, 0, false};
    }
    for (const double v : {frame.left, frame.top, frame.right, frame.bottom, drawing.left,
                           drawing.top, drawing.right, drawing.bottom}) {
        if (!(std::fabs(v) <= MaxCoordinateMm)) {
            throw TFailure(OutOfRangeMessage);
        }
    }
    return write(frame, drawing, items_);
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
