#include "core/outline_export.h"

#include "core/dxf_writer.h"
#include "core/outline.h"
#include "core/svg_writer.h"

namespace clubdeco {

TPenMm ExportPen() {
    TPenMm pen;
    pen.color = Black;
    pen.widthMm = 0.1;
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
