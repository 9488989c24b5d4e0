// Exported files read back for the fuzz targets: the strokes of an SVG or DXF document as
// segments with their ends, and the invariants every outline file must keep.
#pragma once

#include "fuzz_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco::fuzz {

struct TPoint {
    double x = 0;
    double y = 0;
};

inline double Distance(TPoint a, TPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// One stroke as written: a line, or a circular arc of `radius` (its centre known in DXF).
struct TSegment {
    bool isArc = false;
    TPoint from, to;
    double radius = 0;
    bool hasCentre = false;
    TPoint centre;
};

namespace detail {

inline double number(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == ',' || text.front() == '\n')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    Require(error == std::errc{}, "a number in the file does not read", text.substr(0, 40));
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

} // namespace detail

/// The segments of every `d="…"` path in an SVG document (absolute M, L, A only).
inline std::vector<TSegment> SvgSegments(std::string_view svg) {
    std::vector<TSegment> segments;
    std::size_t at = 0;
    while ((at = svg.find(" d=\"", at)) != std::string_view::npos) {
        at += 4;
        std::string_view d = svg.substr(at, svg.find('"', at) - at);
        TPoint current;
        while (true) {
            while (!d.empty() && d.front() == ' ') {
                d.remove_prefix(1);
            }
            if (d.empty()) {
                break;
            }
            const char command = d.front();
            d.remove_prefix(1);
            if (command == 'M') {
                current = {detail::number(d), detail::number(d)};
            } else if (command == 'L') {
                const TPoint to{detail::number(d), detail::number(d)};
                segments.push_back({false, current, to, 0, false, {}});
                current = to;
            } else if (command == 'A') {
                const double rx = detail::number(d);
                const double ry = detail::number(d);
                detail::number(d); // rotation
                detail::number(d); // large-arc flag
                detail::number(d); // sweep flag
                const TPoint to{detail::number(d), detail::number(d)};
                Require(rx == ry, "an SVG arc is not circular");
                segments.push_back({true, current, to, rx, false, {}});
                current = to;
            } else if (command == 'Z') {
                continue;
            } else {
                Require(false, "an SVG path command this writer does not use", d.substr(0, 20));
            }
        }
    }
    return segments;
}

/// The ARC, CIRCLE and LINE entities of an ASCII DXF document; a circle is an arc whose ends
/// meet at its 0°.
inline std::vector<TSegment> DxfSegments(std::string_view dxf) {
    // Group code and value pairs, one per two lines.
    std::vector<std::pair<int, std::string_view>> groups;
    while (!dxf.empty()) {
        const std::size_t codeEnd = dxf.find('\n');
        Require(codeEnd != std::string_view::npos, "a DXF group code without a value");
        std::string_view code = dxf.substr(0, codeEnd);
        dxf.remove_prefix(codeEnd + 1);
        const std::size_t valueEnd = std::min(dxf.find('\n'), dxf.size());
        while (!code.empty() && code.front() == ' ') {
            code.remove_prefix(1);
        }
        int number = 0;
        std::from_chars(code.data(), code.data() + code.size(), number);
        groups.emplace_back(number, dxf.substr(0, valueEnd));
        dxf.remove_prefix(std::min(valueEnd + 1, dxf.size()));
    }
    const auto value = [](std::string_view text) { return detail::number(text); };
    std::vector<TSegment> segments;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string_view type = groups[i].second;
        if (groups[i].first != 0 || (type != "ARC" && type != "CIRCLE" && type != "LINE")) {
            continue;
        }
        const bool isArc = type != "LINE";
        double g[64] = {};
        for (std::size_t k = i + 1; k < groups.size() && groups[k].first != 0; ++k) {
            if (groups[k].first >= 10 && groups[k].first < 64) {
                g[groups[k].first] = value(groups[k].second);
            }
        }
        TSegment s;
        s.isArc = isArc;
        if (isArc) {
            s.hasCentre = true;
            s.centre = {g[10], g[20]};
            s.radius = g[40];
            const double start = type == "CIRCLE" ? 0 : g[50] * std::numbers::pi / 180;
            const double end = type == "CIRCLE" ? 0 : g[51] * std::numbers::pi / 180;
            s.from = {s.centre.x + s.radius * std::cos(start),
                      s.centre.y + s.radius * std::sin(start)};
            s.to = {s.centre.x + s.radius * std::cos(end), s.centre.y + s.radius * std::sin(end)};
        } else {
            s.from = {g[10], g[20]};
            s.to = {g[11], g[21]};
        }
        segments.push_back(s);
    }
    return segments;
}

/// The outline is closed: every end of every segment meets an end of another one (an outline
/// with nothing left to draw has no segments at all).
inline void RequireClosed(const std::vector<TSegment>& segments, double tolerance,
                          std::string_view file) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // A segment no longer than the tolerance is a point, closed in itself; so is a whole
        // circle, whose ends meet wherever the file starts it (a CIRCLE at its 0°).
        if (Distance(segments[i].from, segments[i].to) <= tolerance) {
            continue;
        }
        for (const TPoint end : {segments[i].from, segments[i].to}) {
            bool met = false;
            for (std::size_t k = 0; k < segments.size() && !met; ++k) {
                met = k != i && (Distance(end, segments[k].from) <= tolerance ||
                                 Distance(end, segments[k].to) <= tolerance);
            }
            Require(met, "the outline is not closed", file);
        }
    }
}

/// Each arc lies on its circle: with a centre, both ends at the radius from it; without one
/// (SVG), the ends no farther apart than the diameter, or a reader would scale the radius up.
inline void RequireArcsOnCircles(const std::vector<TSegment>& segments, double tolerance,
                                 std::string_view file) {
    for (const TSegment& s : segments) {
        if (!s.isArc) {
            continue;
        }
        Require(s.radius > 0, "an arc without a radius", file);
        if (s.hasCentre) {
            Require(std::fabs(Distance(s.centre, s.from) - s.radius) <= tolerance &&
                        std::fabs(Distance(s.centre, s.to) - s.radius) <= tolerance,
                    "an arc's end is off its circle", file);
        } else {
            Require(Distance(s.from, s.to) <= 2 * s.radius + tolerance,
                    "an arc's ends lie farther apart than its diameter", file);
        }
    }
}

/// The arcs' radii are the record's, in millimetres, and no others.
inline void RequireRadii(const std::vector<TSegment>& segments, std::vector<double> expected,
                         double tolerance, std::string_view file) {
    std::vector<double> radii;
    for (const TSegment& s : segments) {
        if (s.isArc) {
            radii.push_back(s.radius);
        }
    }
    // An arc too small for six decimals is left out of every output.
    std::erase_if(expected, [](double r) { return r < 0.5e-6; });
    // A whole circle may be written as two arcs (SVG cannot draw one in a single arc), and two
    // arcs may share a radius, or lie closer than the file tells apart: every arc has one of
    // the radii, and every radius has an arc, each within the tolerance. Counting distinct
    // radii instead would hinge on which side of the tolerance two nearly equal ones fall.
    const auto near = [tolerance](const std::vector<double>& values, double r) {
        return std::any_of(values.begin(), values.end(),
                           [&](double v) { return std::fabs(v - r) <= tolerance; });
    };
    for (const double r : radii) {
        Require(near(expected, r), "an arc has another radius", file);
    }
    for (const double r : expected) {
        Require(near(radii, r), "the file has arcs of other radii", file);
    }
}

} // namespace clubdeco::fuzz
