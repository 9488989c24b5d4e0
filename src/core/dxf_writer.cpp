#include "core/dxf_writer.h"

#include "core/decimal_text.h"

#include <cmath>
#include <numbers>

namespace clubdeco {

namespace {

void group(std::string& out, int code, const std::string& value) {
    out += std::to_string(code) + "\n" + value + "\n";
}

void group(std::string& out, int code, double value) {
    group(out, code, TrimmedText(value));
}

const char* layerOf(TRole role) {
    switch (role) {
    case TRole::Cut:
        return "0";
    case TRole::Fold:
        return "FOLD";
    case TRole::Guide:
        return "GUIDE";
    case TRole::Mark:
        return "MARK";
    case TRole::Label:
        return "LABEL";
    }
    return "0";
}

// An angle in degrees in [0, 360).
double degrees(double radians) {
    const double d = std::fmod(radians * 180 / std::numbers::pi, 360.0);
    return d < 0 ? d + 360 : d;
}

// Twelve decimals keep the arc's ends within a millionth of a millimetre on any radius that
// fits a file.
std::string angle(double degrees) {
    return TrimmedText(degrees, 12);
}

class TEntities {
  public:
    TEntities(std::string& out, const TBoxMm& frame) : out_(out), frame_(frame) {}

    // A page point under the group codes 1x, 2x and 3x (x = 0 for the first point).
    void point(int firstCode, TPointMm p) {
        group(out_, firstCode, p.x - frame_.left);
        // Mirrors the page's y (down) into CAD's (up) about the frame's bottom edge.
        group(out_, firstCode + 10, frame_.bottom - p.y);
        group(out_, firstCode + 20, "0");
    }

    void entity(const char* type, TRole role) {
        group(out_, 0, type);
        group(out_, 8, layerOf(role));
    }

    void segment(const TSegmentMm& segment, TRole role) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            entity("LINE", role);
            point(10, line->from);
            point(11, line->to);
            return;
        }
        const auto& arc = std::get<TArcMm>(segment);
        // With y mirrored, the angle t of (x + r·cos t, y − r·sin t) on the page is CAD's own
        // angle of the point, and a growing t is CAD's counter-clockwise. CAD's arcs all run
        // counter-clockwise: a clockwise one is written from its end.
        entity("ARC", role);
        point(10, arc.centre);
        group(out_, 40, arc.radius);
        const double from = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
        const double start = degrees(from);
        group(out_, 50, angle(start));
        // A whole circle ends a full turn after its start: equal angles would read as nothing.
        const bool whole = std::fabs(arc.sweep) >= 2 * std::numbers::pi;
        group(out_, 51, angle(whole ? start + 360 : degrees(from + std::fabs(arc.sweep))));
    }

    void text(const TTextMm& t) {
        entity("TEXT", t.role);
        point(10, t.at);
        group(out_, 40, t.heightMm);
        group(out_, 1, t.text);
        if (t.angle != 0) {
            group(out_, 50, angle(degrees(t.angle)));
        }
        if (t.anchor != TTextMm::Anchor::Start) {
            // Centred or right-aligned text is placed by its second alignment point.
            group(out_, 72, t.anchor == TTextMm::Anchor::Middle ? "1" : "2");
            point(11, t.at);
        }
    }

  private:
    std::string& out_;
    const TBoxMm& frame_;
};

} // namespace

std::string TDxfWriter::write(const TBoxMm& frame, const TBoxMm& drawing,
                              const std::vector<Item>& items) const {
    std::string out;
    group(out, 0, "SECTION");
    group(out, 2, "HEADER");
    group(out, 9, "$ACADVER");
    group(out, 1, "AC1009");
    group(out, 9, "$INSUNITS");
    group(out, 70, "4"); // millimetres
    group(out, 9, "$MEASUREMENT");
    group(out, 70, "1"); // metric
    if (!drawing.isEmpty) {
        group(out, 9, "$EXTMIN");
        group(out, 10, drawing.left - frame.left);
        group(out, 20, frame.bottom - drawing.bottom);
        group(out, 9, "$EXTMAX");
        group(out, 10, drawing.right - frame.left);
        group(out, 20, frame.bottom - drawing.top);
    }
    group(out, 0, "ENDSEC");
    group(out, 0, "SECTION");
    group(out, 2, "ENTITIES");
    TEntities entities(out, frame);
    for (const Item& item : items) {
        if (item.kind == Item::Kind::Text) {
            entities.text(item.text);
            continue;
        }
        for (const TSegmentMm& segment : item.path.segments) {
            entities.segment(segment, item.role());
        }
    }
    group(out, 0, "ENDSEC");
    group(out, 0, "EOF");
    return out;
}

} // namespace clubdeco
