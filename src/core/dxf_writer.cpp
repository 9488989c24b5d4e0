#include "core/dxf_writer.h"

#include "core/decimal_text.h"
#include "core/failure.h"
#include "core/message_text.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <string>

namespace clubdeco {

namespace {

void group(std::string& out, int code, const std::string& value) {
    out += std::to_string(code) + "\n" + value + "\n";
}

void group(std::string& out, int code, double value) {
    group(out, code, TrimmedText(value));
}

// A layer of the drawing: its name, its colour (AutoCAD's colour index) and its line type.
struct TLayer {
    TRole role;
    const char* name;
    int color;
    const char* lineType;
};

// One layer per role, in the colours the pages print them in as near as the index has them:
// cut lines white on CAD's dark screen (black on paper), fold lines orange, guides green,
// marks and labels blue. Fold lines and guides are dashed, as on paper.
constexpr TLayer Layers[] = {
    {TRole::Cut, "CUT", 7, "CONTINUOUS"},     {TRole::Fold, "FOLD", 30, "DASHED"},
    {TRole::Guide, "GUIDE", 3, "DASHED"},     {TRole::Mark, "MARK", 5, "CONTINUOUS"},
    {TRole::Label, "LABEL", 5, "CONTINUOUS"},
};

const char* layerOf(TRole role) {
    for (const TLayer& layer : Layers) {
        if (layer.role == role) {
            return layer.name;
        }
    }
    return "CUT";
}

// A text as one DXF value in ASCII: a value is one line, so control characters (line breaks
// among them, which would start groups of their own) become spaces; every character beyond
// ASCII, the backslash that starts such an escape, and a percent sign before another (two
// start a control code: "%%c" is drawn "⌀", "%%u" underlines) are written \U+XXXX; a
// character beyond the BMP, which that escape cannot hold, and a byte that starts no UTF-8
// character as U+FFFD.
std::string dxfText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        const char32_t code = length == 0 || length == 4 ? 0xFFFD : Utf8CodePoint(text, i, length);
        i += length == 0 ? 1 : length;
        if (IsControl(code)) {
            out += ' ';
        } else if (code >= 0x80 || code == '\\' ||
                   (code == '%' && i < text.size() && text[i] == '%')) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
            out += escape;
        } else {
            out += static_cast<char>(code);
        }
    }
    return out;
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
        if (std::fabs(arc.sweep) >= 2 * std::numbers::pi) {
            // A whole circle is a CIRCLE: an ARC from an angle to itself reads as nothing in
            // some programs and as a circle in others.
            entity("CIRCLE", role);
            point(10, arc.centre);
            group(out_, 40, arc.radius);
            return;
        }
        entity("ARC", role);
        point(10, arc.centre);
        group(out_, 40, arc.radius);
        const double from = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
        group(out_, 50, angle(degrees(from)));
        group(out_, 51, angle(degrees(from + std::fabs(arc.sweep))));
    }

    void text(const TTextMm& t) {
        entity("TEXT", t.role);
        point(10, t.at);
        group(out_, 40, t.heightMm);
        group(out_, 1, dxfText(t.text));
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

// The line types and layers every file defines, so that a CAD program shows each role in its
// colour and line type and a cutter can be told which layer to cut.
void tables(std::string& out) {
    group(out, 0, "SECTION");
    group(out, 2, "TABLES");
    group(out, 0, "TABLE");
    group(out, 2, "LTYPE");
    group(out, 70, "2");
    group(out, 0, "LTYPE");
    group(out, 2, "CONTINUOUS");
    group(out, 70, "0");
    group(out, 3, "Solid line");
    group(out, 72, "65");
    group(out, 73, "0");
    group(out, 40, "0");
    // 3 mm on, 2 mm off: the fold line's dashes on paper, near enough the guides' 2 and 1.5.
    group(out, 0, "LTYPE");
    group(out, 2, "DASHED");
    group(out, 70, "0");
    group(out, 3, "Dashed __ __ __");
    group(out, 72, "65");
    group(out, 73, "2");
    group(out, 40, "5");
    group(out, 49, "3");
    group(out, 49, "-2");
    group(out, 0, "ENDTAB");
    group(out, 0, "TABLE");
    group(out, 2, "LAYER");
    group(out, 70, std::to_string(std::size(Layers)));
    for (const TLayer& layer : Layers) {
        group(out, 0, "LAYER");
        group(out, 2, layer.name);
        group(out, 70, "0");
        group(out, 62, std::to_string(layer.color));
        group(out, 6, layer.lineType);
    }
    group(out, 0, "ENDTAB");
    group(out, 0, "ENDSEC");
}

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
    tables(out);
    group(out, 0, "SECTION");
    group(out, 2, "ENTITIES");
    TEntities entities(out, frame);
    for (const Item& item : items) {
        if (item.kind == Item::Kind::Artwork) {
            throw TFailure("A DXF file carries no artwork: export it as SVG or PDF");
        }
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
