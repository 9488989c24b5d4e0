/*
 * Builds the whole SVG text in one string from the items that TVectorFile recorded, already moved
 * into the frame. TSvgWriter::write lays down the root element, then scans the items once for
 * artwork and once per role, so items keep their recorded order only within a layer. For each
 * match it calls element or artworkElement, which put together the tags from small helpers for
 * points, colours, path data and escaped text. The helpers share no state: write passes
 * artworkElement a running number that keeps its clip ids apart. Numbers are millimetres
 * throughout, except inside a raster, whose matrix maps pixels to the page.
 */
#include "core/svg_writer.h"

#include "core/decimal_text.h"
#include "core/failure.h"
#include "core/message_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace clubdeco {

namespace {

std::string point(TPointMm p) {
    return TrimmedText(p.x) + " " + TrimmedText(p.y);
}

// The mask keeps the low 24 bits, so there are at most six digits and the text with its "#" and
// final zero fills the 8 bytes exactly: 0x0A gives "#00000a".
std::string hexColor(Color color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color & 0xFFFFFFu));
    return text;
}

// The text as XML character data on one line: the markup characters as entities; control
// characters (line breaks among them, which the label would not show), U+FFFE and U+FFFF,
// which XML 1.0 forbids, and bytes that start no UTF-8 character as U+FFFD or a space.
std::string escaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A length of 0 marks a byte that starts no character; stepping over that one byte keeps
        // the loop moving and picks the text up again at the next.
        const std::size_t length = Utf8Length(text, i);
        const char32_t code = length == 0 ? 0xFFFD : Utf8CodePoint(text, i, length);
        i += length == 0 ? 1 : length;
        if (length == 0 || code == 0xFFFE || code == 0xFFFF) {
            out += "\xEF\xBF\xBD"; // U+FFFD
        } else if (IsControl(code)) {
            out += ' ';
        } else if (code == '&') {
            out += "&amp;";
        } else if (code == '<') {
            out += "&lt;";
        } else if (code == '>') {
            out += "&gt;";
        } else if (code == '"') {
            out += "&quot;";
        } else {
            // The index has already moved past the character, so its bytes begin at i - length.
            out.append(text, i - length, length);
        }
    }
    return out;
}

void arc(std::string& out, const TArcMm& arc) {
    // SVG's y axis points down like the page's, so the positive-angle direction of the sweep
    // flag (1) runs clockwise as seen, while a positive sweep runs counter-clockwise: flag 0.
    const std::string radius = TrimmedText(arc.radius);
    // Both radii and an axis rotation of 0; the large-arc flag, the sweep flag and the end point
    // follow, as in "A5 5 0 0 0 x y" for a quarter circle of radius 5.
    const std::string radii = radius + " " + radius + " 0 ";
    const char* direction = arc.sweep >= 0 ? " 0 " : " 1 ";
    out += "M" + point(arc.start()) + " ";
    // A sweep beyond a full turn is drawn as one circle too: from the start to the point opposite
    // and back, both halves in the sweep's direction.
    if (std::fabs(arc.sweep) >= 2 * std::numbers::pi) {
        // One arc command cannot close a circle on itself; two halves do.
        const double half = arc.sweep >= 0 ? std::numbers::pi : -std::numbers::pi;
        out += "A" + radii + "0" + direction + point(arc.pointAt(arc.startAngle + half)) + " ";
        out += "A" + radii + "0" + direction + point(arc.start()) + " ";
        return;
    }
    // Two arcs of the same radius and direction can join the same end points; the flag picks the
    // longer one, so a sweep of 270° gives "1" and one of 90° gives "0".
    const char* large = std::fabs(arc.sweep) > std::numbers::pi ? "1" : "0";
    out += "A" + radii + large + direction + point(arc.end()) + " ";
}

std::string pathData(const TPathMm& path, bool closed) {
    std::string out;
    for (const TSegmentMm& segment : path.segments) {
        if (const auto* line = std::get_if<TLineMm>(&segment)) {
            // A stroke's lines each begin with their own move, so separate segments stay separate.
            // In a closed path a later line is joined on with "L" instead, so that a run of lines
            // bounds one area.
            out += (closed && !out.empty() ? "L" : "M") + point(line->from) + " L" +
                   point(line->to) + " ";
        } else {
            arc(out, std::get<TArcMm>(segment));
        }
    }
    if (closed) {
        out += "Z";
    } else if (!out.empty()) {
        out.pop_back();
    }
    return out;
}

// These names serve as group ids and, in capitals, as layer labels; layerLabel relies on their
// being lower-case ASCII letters only.
const char* roleName(TRole role) {
    switch (role) {
    case TRole::Cut:
        return "cut";
    case TRole::Fold:
        return "fold";
    case TRole::Guide:
        return "guide";
    case TRole::Mark:
        return "mark";
    case TRole::Label:
        return "label";
    }
    return "cut";
}

// The name Inkscape and cutting software show for a role's layer: the DXF layer's name.
std::string layerLabel(TRole role) {
    std::string label = roleName(role);
    for (char& c : label) {
        // Shifts a letter by the distance between the cases, 'c' to 'C'; a digit or hyphen in a
        // role's name would turn into some other character.
        c = static_cast<char>(c - 'a' + 'A');
    }
    return label;
}

// Three bytes make four digits of six bits each. A short last group is filled up with zero bits,
// and n bytes give n + 1 digits before the "=" padding: the single byte "M" (0x4D) gives v =
// 0x4D0000 and so "TQ==".
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Without the cast, a byte from 0x80 up could be sign-extended where char is signed
            // and spoil the bits already gathered in v.
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out += k <= n ? digits[(v >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

// Artwork's many points to the micrometre.
std::string artworkPoint(TPointMm p) {
    return TrimmedText(p.x, 3) + " " + TrimmedText(p.y, 3);
}

// Each ring becomes a subpath of the same path, so that the fill rule can see an inner ring as a
// hole. An empty ring adds nothing.
std::string ringsData(const std::vector<std::vector<TPointMm>>& rings, bool closed) {
    std::string out;
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            out += (i == 0 ? (out.empty() ? "M" : " M") : " L") + artworkPoint(ring[i]);
        }
        if (closed && !ring.empty()) {
            out += " Z";
        }
    }
    return out;
}

// Each drawing of artwork in a group clipped to its area (and to its page's window).
std::string artworkElement(const TArtworkDrawing& art, int number) {
    // An id must be unique in the document, or a second drawing could be clipped to the first
    // one's area.
    const std::string id = "artwork-clip-" + std::to_string(number);
    std::string out = "<clipPath id=\"" + id + "\"><path d=\"" + ringsData({art.clip}, true) +
                      "\"/></clipPath>\n";
    std::string open = "<g clip-path=\"url(#" + id + ")\">\n", close = "</g>\n";
    if (art.window) {
        const TBoxMm& w = *art.window;
        const std::string windowId = "artwork-window-" + std::to_string(number);
        out += "<clipPath id=\"" + windowId + "\"><rect x=\"" + TrimmedText(w.left) + "\" y=\"" +
               TrimmedText(w.top) + "\" width=\"" + TrimmedText(w.width()) + "\" height=\"" +
               TrimmedText(w.height()) + "\"/></clipPath>\n";
        // An element takes one clip-path, so the window gets a group of its own around the clipped
        // one; what shows is the part inside both areas.
        open = "<g clip-path=\"url(#" + windowId + ")\">\n" + open;
        close += "</g>\n";
    }
    out += open;
    for (const TArtworkPath& path : art.paths) {
        const std::string opacity = TrimmedText(path.opacity, 3);
        if (path.stroke) {
            out += "<path fill=\"none\" stroke=\"" + hexColor(path.color) + "\" stroke-width=\"" +
                   TrimmedText(path.width, 3) + "\"" +
                   (path.opacity < 1 ? " stroke-opacity=\"" + opacity + "\"" : "") +
                   " stroke-linejoin=\"round\" d=\"" + ringsData(path.rings, path.closed) +
                   "\"/>\n";
        } else {
            out += "<path fill=\"" + hexColor(path.color) + "\"" +
                   (path.opacity < 1 ? " fill-opacity=\"" + opacity + "\"" : "") +
                   (path.evenOdd ? " fill-rule=\"evenodd\"" : "") + " stroke=\"none\" d=\"" +
                   ringsData(path.rings, true) + "\"/>\n";
        }
    }
    if (art.raster) {
        // The pixels themselves are not encoded here; the raster gives only its size. The
        // exception leaves before save has written any output.
        if (!art.png) {
            throw TFailure("The artwork's image was not encoded for the SVG file");
        }
        const TTransformMm& m = art.rasterToPage;
        std::string matrix;
        // Factors get nine decimals because they are multiplied by pixel positions: an error of
        // 0.0005 in one would move the far edge of a 4000-pixel image by 2 mm.
        for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f}) {
            matrix += (matrix.empty() ? "" : " ") + TrimmedText(v, 9);
        }
        // The image is laid out at one unit per pixel and the matrix alone scales it to
        // millimetres. The xlink prefix is declared here because the root element does not declare
        // it.
        out += "<image xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
               std::to_string(art.raster->width) + "\" height=\"" +
               std::to_string(art.raster->height) +
               "\" preserveAspectRatio=\"none\" transform=\"matrix(" + matrix +
               ")\" xlink:href=\"data:image/png;base64," + base64(*art.png) + "\"/>\n";
    }
    return out + close;
}

constexpr const char* InkscapeNamespace = "http://www.inkscape.org/namespaces/inkscape";

std::string element(const TVectorFile::Item& item) {
    using K = TVectorFile::Item::Kind;
    switch (item.kind) {
    case K::Stroke: {
        std::string out = "<path fill=\"none\" stroke=\"" + hexColor(item.pen.color) +
                          "\" stroke-width=\"" + TrimmedText(item.pen.widthMm) + "\"";
        if (!item.pen.dashMm.empty()) {
            std::string dashes;
            for (const double dash : item.pen.dashMm) {
                dashes += (dashes.empty() ? "" : " ") + TrimmedText(dash);
            }
            out += " stroke-dasharray=\"" + dashes + "\"";
        }
        return out + " d=\"" + pathData(item.path, false) + "\"/>\n";
    }
    case K::Artwork:
        // Artwork is written by artworkElement in its own layer and has no place in a role's
        // group.
        return {};
    case K::Fill:
        return "<path fill=\"" + hexColor(item.color) + "\" stroke=\"none\" d=\"" +
               pathData(item.path, true) + "\"/>\n";
    case K::Text: {
        const TTextMm& t = item.text;
        // Indexed by the value of TTextMm::Anchor, so the order must stay Start, Middle, End.
        static const char* anchors[] = {"start", "middle", "end"};
        std::string out = "<text x=\"" + TrimmedText(t.at.x) + "\" y=\"" + TrimmedText(t.at.y) +
                          "\" font-size=\"" + TrimmedText(t.heightMm) +
                          "\" font-family=\"sans-serif\" fill=\"" + hexColor(t.color) +
                          "\" text-anchor=\"" + anchors[static_cast<int>(t.anchor)] + "\"";
        // The turn is about the anchor point, which therefore stays where x and y put it: an angle
        // of π/2 gives rotate(-90 x y), text that reads upwards.
        if (t.angle != 0) {
            // SVG's rotation is clockwise as seen; the text's angle counter-clockwise.
            out += " transform=\"rotate(" + TrimmedText(-t.angle * 180 / std::numbers::pi) + " " +
                   point(t.at) + ")\"";
        }
        return out + ">" + escaped(t.text) + "</text>\n";
    }
    }
    return {};
}

} // namespace

std::string TSvgWriter::write(const TBoxMm& frame, const TBoxMm&,
                              const std::vector<Item>& items) const {
    // The same two numbers serve as the size in mm and as the viewBox's extent, which makes a user
    // unit one millimetre: a 210 × 297 frame gives width="210mm" and viewBox="0 0 210 297".
    const std::string width = TrimmedText(frame.width());
    const std::string height = TrimmedText(frame.height());
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"" +
           std::string(InkscapeNamespace) + "\" version=\"1.1\" width=\"" + width +
           "mm\" height=\"" + height + "mm\" viewBox=\"" + TrimmedText(frame.left) + " " +
           TrimmedText(frame.top) + " " + width + " " + height + "\">\n";
    // Each group is written in place, its header taken back when it holds nothing: a club's
    // drawing runs to a hundred megabytes, and a copy of a group doubled it.
    auto groupOf = [&](const std::string& header, auto holds, auto write) {
        const std::size_t start = out.size();
        out += header;
        const std::size_t body = out.size();
        for (const Item& item : items) {
            if (holds(item)) {
                out += write(item);
            }
        }
        // Nothing was added after the header, so cutting back to start removes the header as well
        // and no empty layer appears.
        if (out.size() == body) {
            out.resize(start);
        } else {
            out += "</g>\n";
        }
    };
    // The artwork lies under everything, in its own layer.
    int number = 0;
    groupOf(
        "<g id=\"artwork\" inkscape:groupmode=\"layer\" inkscape:label=\"ARTWORK\">\n",
        [](const Item& item) { return item.kind == Item::Kind::Artwork; },
        [&](const Item& item) { return artworkElement(*item.artwork, ++number); });
    // Later groups lie on top: the marks' filled overlap strips at the bottom, the cut lines
    // over everything else.
    for (const TRole role : {TRole::Mark, TRole::Guide, TRole::Fold, TRole::Label, TRole::Cut}) {
        groupOf("<g id=\"" + std::string(roleName(role)) +
                    "\" inkscape:groupmode=\"layer\" inkscape:label=\"" + layerLabel(role) +
                    "\">\n",
                [&](const Item& item) {
                    // The kind is tested as well because an artwork item is recorded with a
                    // default pen, whose role is Cut. An item whose role is not in the list above
                    // would be left out of the file.
                    return item.kind != Item::Kind::Artwork && item.role() == role;
                },
                [&](const Item& item) { return element(item); });
    }
    out += "</svg>\n";
    return out;
}

} // namespace clubdeco
