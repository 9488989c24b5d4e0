#include "drawing/dxf_writer.h"

#include "calc/failure.h"

#include <cmath>
#include <numbers>

namespace clubdeco {

namespace {

void group(std::string& out, int code, const std::string& value) {
    out += std::to_string(code) + "\n" + value + "\n";
}

void group(std::string& out, int code, double value) {
    group(out, code, FormatDecimal(value));
}

// Mirrors the device's y (down) into CAD's (up).
double cadY(double y) {
    return -y;
}

// An entity's type and layer.
void entity(std::string& out, const char* type) {
    group(out, 0, type);
    group(out, 8, "0");
}

// A point in the plane under the group codes 1x, 2x and 3x (x = 0 for the first point).
void point(std::string& out, int firstCode, TPointF p) {
    group(out, firstCode, p.x);
    group(out, firstCode + 10, cadY(p.y));
    group(out, firstCode + 20, "0");
}

// An angle in degrees in [0, 360).
double degrees(double radians) {
    const double d = std::fmod(radians * 180 / std::numbers::pi, 360.0);
    return d < 0 ? d + 360 : d;
}

// Twelve decimals keep the arc's ends within a millionth of a millimetre on any radius that
// fits the device's range.
std::string angle(double degrees) {
    return FormatDecimal(degrees, 12);
}

} // namespace

void TDxfWriter::begin(std::string& out, const TBounds& bounds) const {
    group(out, 0, "SECTION");
    group(out, 2, "HEADER");
    group(out, 9, "$ACADVER");
    group(out, 1, "AC1009");
    group(out, 9, "$INSUNITS");
    group(out, 70, "4"); // millimetres
    group(out, 9, "$MEASUREMENT");
    group(out, 70, "1"); // metric
    group(out, 9, "$EXTMIN");
    group(out, 10, bounds.left);
    group(out, 20, cadY(bounds.bottom));
    group(out, 9, "$EXTMAX");
    group(out, 10, bounds.right);
    group(out, 20, cadY(bounds.top));
    group(out, 0, "ENDSEC");
    group(out, 0, "SECTION");
    group(out, 2, "ENTITIES");
}

void TDxfWriter::arc(std::string& out, const TArcGeometry& arc) const {
    if (arc.rx != arc.ry) {
        throw TFailure("A DXF file holds circular arcs only; this outline has an elliptical one");
    }
    // With y mirrored, the parameter t of (x + r·cos t, y − r·sin t) on the device is CAD's
    // own angle of the point, and a growing t is CAD's counter-clockwise.
    entity(out, "ARC");
    point(out, 10, arc.centre);
    group(out, 40, arc.rx);
    const double start = degrees(arc.startAngle);
    group(out, 50, angle(start));
    // A whole circle ends a full turn after its start: equal angles would read as nothing.
    group(out, 51, angle(arc.isWholeEllipse() ? start + 360 : degrees(arc.startAngle + arc.sweep)));
}

void TDxfWriter::line(std::string& out, TPointF from, TPointF to) const {
    entity(out, "LINE");
    point(out, 10, from);
    point(out, 11, to);
}

void TDxfWriter::end(std::string& out) const {
    group(out, 0, "ENDSEC");
    group(out, 0, "EOF");
}

} // namespace clubdeco
