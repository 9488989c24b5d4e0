// The window's exports through the command line's writers.
#include "ui/pattern_export.h"

#include "core/decoration.h"
#include "core/dxf_writer.h"
#include "core/geometry.h"
#include "core/outline_export.h"
#include "core/output_filter.h"
#include "core/svg_writer.h"
#include "qt/template_output.h"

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
        // Framed to the drawing, placed as a print places it: the top-left corner Shift down.
        std::unique_ptr<TVectorFile> drawing;
        if (written == TExportFormat::Svg) {
            drawing = std::make_unique<TSvgWriter>(TVectorFile::Frame::Drawing);
        } else {
            drawing = std::make_unique<TDxfWriter>(TVectorFile::Frame::Drawing);
        }
        drawing->BeginPage(0, 0);
        drawing->Stroke(
            Transformed(job.shape->outline(), TTransformMm::Translation(0, Decoration.Shift * 10)),
            ExportPen());
        drawing->EndPage();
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
