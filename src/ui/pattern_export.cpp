// The window's exports through the command line's writers.
#include "ui/pattern_export.h"

#include "core/decoration.h"
#include "core/outline_export.h"
#include "qt/template_output.h"

#include <QFile>

namespace clubdeco::ui {

QString ExtensionOf(TExportFormat format) {
    return FileFormatName(format);
}

TExportFormat FormatToWrite(TExportFormat chosen, const QString& path) {
    return FileFormatOfPath(QFile::encodeName(path).toStdString()).value_or(chosen);
}

void ExportPattern(TExportFormat format, const QString& path, const TTemplateJob& job) {
    // The file system takes names in the locale's encoding, as Qt's own file classes do.
    const std::string file = QFile::encodeName(path).toStdString();
    switch (FormatToWrite(format, path)) {
    case TExportFormat::Svg:
        ExportSvg(Decoration, file);
        break;
    case TExportFormat::Dxf:
        ExportDxf(Decoration, file);
        break;
    case TExportFormat::Pdf:
        WriteTemplatePdf(Decoration, file, job);
        break;
    }
}

} // namespace clubdeco::ui
