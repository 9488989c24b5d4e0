/*
 * Collects canvas calls as strokes in millimetres, then writes them through the format's hooks.
 * Document covers only the strokes kept so far, so drawing comes first. It goes through them
 * twice, because begin needs the bounds of the whole drawing before the first stroke is written.
 */
#include "drawing/vector_writer.h"

#include "calc/failure.h"

#include <charconv>

namespace clubdeco {

TVectorWriter::TVectorWriter(double unitsPerMm) : unitsPerMm_(unitsPerMm) {}

void TVectorWriter::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    TArcGeometry arc = ArcFromGdi(x1, y1, x2, y2, x3, y3, x4, y4);
    // A collapsed ellipse has nothing to cut (Diameter 1 of 0 shrinks the inner arc so).
    if (arc.isDegenerate()) {
        return;
    }
    arc.centre = {arc.centre.x / unitsPerMm_, arc.centre.y / unitsPerMm_};
    arc.rx /= unitsPerMm_;
    arc.ry /= unitsPerMm_;
    strokes_.push_back({true, arc, {}, {}});
}

void TVectorWriter::MoveTo(int x, int y) {
    // Kept in device units, where LineTo can compare whole numbers exactly; the division comes
    // only when a stroke is stored.
    position_ = {double(x), double(y)};
}

void TVectorWriter::LineTo(int x, int y) {
    const TPointF to{double(x), double(y)};
    if (to != position_) {
        strokes_.push_back({false,
                            {},
                            {position_.x / unitsPerMm_, position_.y / unitsPerMm_},
                            {to.x / unitsPerMm_, to.y / unitsPerMm_}});
    }
    position_ = to;
}

std::string TVectorWriter::Document() const {
    TBounds bounds;
    for (std::size_t i = 0; i < strokes_.size(); ++i) {
        const TStroke& s = strokes_[i];
        const TBounds box =
            s.isArc ? ArcBounds(s.arc) : TBounds{s.from.x, s.from.y, s.from.x, s.from.y};
        if (i == 0) {
            // The first box replaces the default bounds, so their initial values never mix with
            // the drawing.
            bounds = box;
        } else {
            bounds.include(box);
        }
        if (!s.isArc) {
            // Lines may run in either direction: from (5, 9) to (2, 3) the box starts as the point
            // (5, 9) and grows to 2..5 by 3..9.
            bounds.include(s.to);
        }
    }
    std::string out;
    begin(out, bounds);
    for (const TStroke& s : strokes_) {
        if (s.isArc) {
            arc(out, s.arc);
        } else {
            line(out, s.from, s.to);
        }
    }
    end(out);
    return out;
}

void TVectorWriter::Save(const std::string& path) const {
    // The text is complete before the file is touched, so a stroke the format refuses leaves an
    // earlier file intact.
    WriteFileReplacing(path, Document());
}

std::string FormatDecimal(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        throw TFailure("A coordinate is too large to write");
    }
    std::string text(buffer, end);
    // Only digits after a point may go: 1.500000 becomes 1.5 and 105.000000 becomes 105, but a
    // plain 100 must keep its zeros.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

} // namespace clubdeco
