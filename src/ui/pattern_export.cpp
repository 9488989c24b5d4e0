// The window's exports through the command line's writers.
#include "ui/pattern_export.h"

#include "core/decoration.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/geometry.h"
#include "core/outline_export.h"
#include "core/output_filter.h"
#include "core/svg_writer.h"
#include "qt/template_output.h"

#include <QCoreApplication>
#include <QFile>
#include <memory>

namespace clubdeco::ui {

QString ExtensionOf(TExportFormat format) {
    return FileFormatName(format);
}

TExportFormat FormatToWrite(TExportFormat chosen, const QString& path) {
    return FileFormatOfPath(QFile::encodeName(path).toStdString()).value_or(chosen);
}

int ExportPattern(TExportFormat format, const QString& path, const TTemplateJob& job,
                  std::vector<std::string>* cutFiles) {
    // The file system takes names in the locale's encoding, as Qt's own file classes do.
    const std::string file = QFile::encodeName(path).toStdString();
    const TExportFormat written = FormatToWrite(format, path);
    if (written == TExportFormat::Pdf) {
        const int pages = static_cast<int>(WriteTemplatePdf(Decoration, file, job).pages.size());
        for (std::string& cut : WriteCutFiles(job.output, file)) {
            if (cutFiles != nullptr) {
                cutFiles->push_back(std::move(cut));
            }
        }
        return pages;
    }
    if (job.shape) {
        if (written == TExportFormat::Dxf && job.shape->artwork) {
            throw TFailure(QCoreApplication::translate(
                               "clubdeco::ui::TMainShell",
                               "A DXF file carries no artwork: export SVG or PDF, or remove "
                               "the artwork under File → Decoration…")
                               .toStdString());
        }
        // Framed to the drawing, placed as a print places it (the command line's export of a
        // section with its options).
        std::unique_ptr<TVectorFile> drawing;
        if (written == TExportFormat::Svg) {
            drawing = std::make_unique<TSvgWriter>(TVectorFile::Frame::Drawing);
        } else {
            drawing = std::make_unique<TDxfWriter>(TVectorFile::Frame::Drawing);
        }
        // Framed to the drawing: a mirror about the page's left edge is framed as well.
        TOutputFilter surface(*drawing, job.output);
        surface.BeginPage(0, 0);
        DrawSectionDrawing(surface, Decoration, *job.shape);
        surface.EndPage();
        drawing->save(file);
        return 0;
    }
    if (written == TExportFormat::Svg) {
        ExportSvg(Decoration, file, job.output);
    } else {
        ExportDxf(Decoration, file, job.output);
    }
    return 0;
}

} // namespace clubdeco::ui
