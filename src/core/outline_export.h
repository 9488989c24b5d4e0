// The outline as a file at true size, placed as the print places it.
#pragma once

#include "core/decoration.h"
#include "core/output_filter.h"
#include "core/page_surface.h"

#include <optional>
#include <string>
#include <string_view>

namespace clubdeco {

/// The formats a pattern or a club is exported in.
enum class TFileFormat { Svg, Dxf, Pdf };

/// "svg", "dxf", "pdf": the format's name and its file name extension.
const char* FileFormatName(TFileFormat format);
/// The format of a name given in any case ("SVG", "pdf"); nullopt for none of them.
std::optional<TFileFormat> FileFormatByName(std::string_view name);
/// A file name's extension without its dot ("p.SVG": "SVG"); empty for none.
std::string_view FileExtension(std::string_view path);
/// The format a file name's extension names, in any case ("p.SVG" is SVG); nullopt for a name
/// without one of the formats' extensions (standard output, "-", has none).
std::optional<TFileFormat> FileFormatOfPath(std::string_view path);

/// The paper of a PDF page.
enum class TPaper { A4, Letter };

/// The pen of exported cut lines: black, 0.1 mm, solid.
TPenMm ExportPen();

/// Strokes the outline of `d` on the surface's current page at the print's place: the apex
/// 105 mm from the page's left edge and Shift × 10 mm below its top.
void StrokeOutline(TPageSurface& surface, const TDecoration& d, const TPenMm& pen);

/// Writes the outline of `d` as SVG or DXF, framed to the drawing with a small margin; "-" is
/// standard output. A failure (TFailure) leaves no file behind and an earlier file at `path`
/// intact. `output` may mirror it (the outline is all cut line already).
void ExportSvg(const TDecoration& d, const std::string& path, const TOutputOptions& output = {});
void ExportDxf(const TDecoration& d, const std::string& path, const TOutputOptions& output = {});

} // namespace clubdeco
