#include "drawing/svg_writer.h"

#include <cstdio>
#include <numbers>

namespace clubdeco {

namespace {

std::string point(TPointF p) {
    return FormatDecimal(p.x) + " " + FormatDecimal(p.y);
}

std::string hexColor(Color color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color & 0xFFFFFFu));
    return text;
}

} // namespace

void TSvgWriter::begin(std::string& out, const TBounds& bounds) const {
    const double left = bounds.left - MarginMm;
    const double top = bounds.top - MarginMm;
    const std::string width = FormatDecimal(bounds.right - bounds.left + 2 * MarginMm);
    const std::string height = FormatDecimal(bounds.bottom - bounds.top + 2 * MarginMm);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
           "mm\" height=\"" + height + "mm\" viewBox=\"" + FormatDecimal(left) + " " +
           FormatDecimal(top) + " " + width + " " + height + "\">\n";
    out += "<path fill=\"none\" stroke=\"" + hexColor(penColor()) + "\" stroke-width=\"" +
           FormatDecimal(StrokeMm) + "\" d=\"";
}

void TSvgWriter::arc(std::string& out, const TArcGeometry& arc) const {
    // SVG's y axis points down like the device's, so the positive-angle direction of the
    // sweep flag (1) runs clockwise as seen. The arcs run counter-clockwise as seen: flag 0.
    const std::string radii = FormatDecimal(arc.rx) + " " + FormatDecimal(arc.ry) + " 0 ";
    out += "M" + point(arc.start()) + " ";
    if (arc.isWholeEllipse()) {
        // One arc command cannot close an ellipse on itself; two halves do.
        const TPointF half = arc.pointAt(arc.startAngle + std::numbers::pi);
        out += "A" + radii + "0 0 " + point(half) + " ";
        out += "A" + radii + "0 0 " + point(arc.start()) + " ";
        return;
    }
    const char* large = arc.sweep > std::numbers::pi ? "1" : "0";
    out += "A" + radii + large + " 0 " + point(arc.end()) + " ";
}

void TSvgWriter::line(std::string& out, TPointF from, TPointF to) const {
    out += "M" + point(from) + " L" + point(to) + " ";
}

void TSvgWriter::end(std::string& out) const {
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    out += "\"/>\n</svg>\n";
}

} // namespace clubdeco
