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

void exportFramed(TVectorFile&& file, const TDecoration& d, const std::string& path) {
    // The frame follows the drawing: the page's size is not used.
    file.BeginPage(0, 0);
    StrokeOutline(file, d, ExportPen());
    file.EndPage();
    file.save(path);
}

} // namespace

void ExportSvg(const TDecoration& d, const std::string& path) {
    exportFramed(TSvgWriter(TVectorFile::Frame::Drawing), d, path);
}

void ExportDxf(const TDecoration& d, const std::string& path) {
    exportFramed(TDxfWriter(TVectorFile::Frame::Drawing), d, path);
}

} // namespace clubdeco
