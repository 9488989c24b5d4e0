// libFuzzer target: random records through the outline in millimetres, its arcs and the SVG
// and DXF writers, each file read back: the outline closed, its arcs on their circles, with
// the record's radii.
//
// Input: four doubles (raw bytes; missing ones 0) for Diameter 1, Diameter 2, Distance and
// Shift, typed as the shortest text that reads back exactly. Failures may only be TFailure.
#include "core/decoration.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/outline.h"
#include "core/outline_export.h"
#include "core/svg_writer.h"
#include "fuzz_check.h"
#include "readback.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using namespace clubdeco;

namespace {

std::string entry(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The path as the files' reader sees segments: lines, and arcs with their centres.
std::vector<fuzz::TSegment> segmentsOf(const TPathMm& path) {
    std::vector<fuzz::TSegment> segments;
    for (const TSegmentMm& segment : path.segments) {
        std::visit(
            [&](const auto& s) {
                if constexpr (std::is_same_v<std::decay_t<decltype(s)>, TLineMm>) {
                    segments.push_back(
                        {false, {s.from.x, s.from.y}, {s.to.x, s.to.y}, 0, false, {}});
                } else {
                    segments.push_back({true,
                                        {s.start().x, s.start().y},
                                        {s.end().x, s.end().y},
                                        s.radius,
                                        true,
                                        {s.centre.x, s.centre.y}});
                }
            },
            segment);
    }
    return segments;
}

// The file's text, or empty when the writer refuses the outline (TFailure: out of range).
template <typename Writer> std::string document(const TDecoration& d) {
    Writer writer(TVectorFile::Frame::Drawing);
    try {
        writer.BeginPage(0, 0);
        StrokeOutline(writer, d, ExportPen());
        writer.EndPage();
        return writer.document();
    } catch (const TFailure&) {
        return {};
    }
}

void check(const std::vector<fuzz::TSegment>& segments, const std::vector<double>& radii,
           bool closed, double tolerance, std::string_view what) {
    if (closed) {
        fuzz::RequireClosed(segments, tolerance, what);
    }
    fuzz::RequireArcsOnCircles(segments, tolerance, what);
    fuzz::RequireRadii(segments, radii, tolerance, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double values[4] = {};
    std::memcpy(values, data, std::min(size, sizeof values));
    if (!std::all_of(std::begin(values), std::end(values),
                     [](double v) { return std::isfinite(v); })) {
        return 0;
    }
    TDecoration d{};
    TPathMm path;
    try {
        ComputeInto(d, {entry(values[0]), entry(values[1]), entry(values[2]), entry(values[3])},
                    ".");
        path = OutlinePathMm(d);
    } catch (const TFailure&) {
        return 0; // refusals and faults are the calculation target's business
    }

    const std::vector<double> radii = {std::fabs(d.UpDist) * 10, std::fabs(d.BigR) * 10};
    // With Diameter 1 above Diameter 2, or a negative distance, the radii come out negative
    // or the inner one above the outer, and the edges, drawn as the window draws them, end
    // beside the arcs: only the usual orientation is closed.
    const bool closed = d.Dist > 0 && d.UpDist >= 0 && d.BigR >= d.UpDist;
    const double scale = std::max(radii[0], radii[1]);
    // The model in doubles: its corners and arc ends agree to the rounding of the record. Far
    // beyond what any output takes (the files stop at 214 m) the radius may not even be finite.
    if (scale <= 1e12) {
        check(segmentsOf(path), radii, closed, 1e-9 * scale + 1e-6, "model path");
    }
    // The files carry six decimals; an arc below a micrometre is left out of every output, so
    // nothing finer than that is asked of the closure.
    const double written = 1e-5 + 1e-12 * scale;
    if (const std::string svg = document<TSvgWriter>(d); !svg.empty()) {
        check(fuzz::SvgSegments(svg), radii, closed, written + 1e-9 * scale, svg);
    }
    if (const std::string dxf = document<TDxfWriter>(d); !dxf.empty()) {
        check(fuzz::DxfSegments(dxf), radii, closed, written + 1e-9 * scale, dxf);
    }
    return 0;
}
