// The window's exports through the command line's writers.
#include "ui/pattern_export.h"

#include "core/decoration.h"
#include "core/failure.h"
#include "core/outline_export.h"
#include "qt/pdf_export.h"

#include <QFile>

namespace clubdeco::ui {

namespace {

TPaper pdfPaper(const QString& paper) {
    if (paper.isEmpty() || paper == "a4") {
        return TPaper::A4;
    }
    if (paper == "letter") {
        return TPaper::Letter;
    }
    throw TFailure("A PDF is written on A4 or Letter paper, not " + paper.toStdString());
}

} // namespace

QString ExtensionOf(TExportFormat format) {
    switch (format) {
    case TExportFormat::Svg:
        return "svg";
    case TExportFormat::Dxf:
        return "dxf";
    case TExportFormat::Pdf:
        return "pdf";
    }
    return {};
}

void ExportPattern(TExportFormat format, const QString& path, const QString& paper) {
    // The file system takes names in the locale's encoding, as Qt's own file classes do.
    const std::string file = QFile::encodeName(path).toStdString();
    switch (format) {
    case TExportFormat::Svg:
        ExportSvg(Decoration, file);
        break;
    case TExportFormat::Dxf:
        ExportDxf(Decoration, file);
        break;
    case TExportFormat::Pdf:
        ExportPdf(Decoration, file, pdfPaper(paper));
        break;
    }
}

} // namespace clubdeco::ui
