/*
 * Resolves export formats from names and paths, and writes a decoration's outline to a vector
 * file. A path is reduced to its extension, which is compared with each listed format's name. Both
 * exports share one sequence: a temporary writer is wrapped in an output filter, the outline is
 * stroked through it as one page, and the writer then saves.
 */
#include "core/outline_export.h"

#include "core/dxf_writer.h"
#include "core/outline.h"
#include "core/svg_writer.h"

#include <algorithm>

namespace clubdeco {

namespace {

// Lookup by name walks this list, so a format left out of it is never found.
constexpr TFileFormat FileFormats[] = {TFileFormat::Svg, TFileFormat::Dxf, TFileFormat::Pdf};

} // namespace

const char* FileFormatName(TFileFormat format) {
    switch (format) {
    case TFileFormat::Svg:
        return "svg";
    case TFileFormat::Dxf:
        return "dxf";
    case TFileFormat::Pdf:
        return "pdf";
    }
    return "";
}

std::optional<TFileFormat> FileFormatByName(std::string_view name) {
    for (const TFileFormat format : FileFormats) {
        const std::string_view known = FileFormatName(format);
        if (name.size() == known.size() &&
            std::equal(name.begin(), name.end(), known.begin(), [](char a, char b) {
                // Only the caller's letters are folded, so FileFormatName has to return lower
                // case.
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            })) {
            return format;
        }
    }
    return std::nullopt;
}

std::string_view FileExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A dot followed by a slash belongs to a directory: "a.b/plan" has no extension.
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos) {
        return {};
    }
    return path.substr(dot + 1);
}

std::optional<TFileFormat> FileFormatOfPath(std::string_view path) {
    return FileFormatByName(FileExtension(path));
}

TPenMm ExportPen() {
    TPenMm pen;
    pen.color = Black;
    pen.widthMm = 0.1;
    // The filter drops other roles under cutOnly; this one keeps the outline.
    pen.role = TRole::Cut;
    return pen;
}

void StrokeOutline(TPageSurface& surface, const TDecoration& d, const TPenMm& pen) {
    surface.Stroke(Transformed(OutlinePathMm(d), PrintPlacement(d)), pen);
}

namespace {

void exportFramed(TVectorFile&& file, const TDecoration& d, const std::string& path,
                  const TOutputOptions& output) {
    // The frame follows the drawing: the page's size is not used, and a mirror about its
    // left edge is framed as well as the drawing itself.
    TOutputFilter surface(file, output);
    // This sets the filter's mirror, so it precedes stroking; at width 0, x = 105 becomes -105.
    surface.BeginPage(0, 0);
    StrokeOutline(surface, d, ExportPen());
    surface.EndPage();
    file.save(path);
}

} // namespace

void ExportSvg(const TDecoration& d, const std::string& path, const TOutputOptions& output) {
    exportFramed(TSvgWriter(TVectorFile::Frame::Drawing), d, path, output);
}

void ExportDxf(const TDecoration& d, const std::string& path, const TOutputOptions& output) {
    exportFramed(TDxfWriter(TVectorFile::Frame::Drawing), d, path, output);
}

} // namespace clubdeco
