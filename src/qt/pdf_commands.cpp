/*
 * Runs the PDF writers for callers that have no Qt application of their own.
 */
#include "qt/pdf_commands.h"

#include "qt/gui_application.h"
#include "qt/painter_surface.h"
#include "qt/pdf_export.h"
#include "qt/template_output.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace clubdeco {

TLayout WritePdfFile(const TDecoration& d, const std::string& path, const TTemplateJob& job) {
    // Has to exist before the writer is used and lives until the function returns.
    const TGuiApplication gui;
    return WriteTemplatePdf(d, path, job);
}

void WritePagesPdf(const TPageDrawing& draw, const std::string& path, double widthMm,
                   double heightMm, const std::string& title) {
    const TGuiApplication gui;
    // The correction keeps its default, as these pages are not drawn for a particular printer.
    TPdfSetup setup;
    setup.pageSize = QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter);
    setup.title = title;
    WritePdf(path, setup, [&](QPainter& painter, QPdfWriter& pdf, double pixelsPerMm) {
        // Gets the writer as its paged device, so a second BeginPage opens a new PDF page.
        TPainterSurface surface(painter, pixelsPerMm, &pdf);
        // Nothing comes nearer the paper's edge than a printer could print.
        draw(surface, {widthMm, heightMm, 10, {}});
    });
}

} // namespace clubdeco
