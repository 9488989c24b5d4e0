// The window's exports through the command line's writers.
#include "ui/pattern_export.h"

#include "calc/decoration.h"
#include "calc/failure.h"
#include "drawing/dxf_writer.h"
#include "drawing/outline.h"
#include "drawing/pdf_export.h"
#include "drawing/svg_writer.h"

#include <QFile>

namespace clubdeco::ui {

namespace {

template <typename Writer> void writeVector(const std::string& path) {
    const TOutline outline = MapTrueSize(Decoration);
    Writer writer(TrueSizeUnitsPerMm);
    writer.SetPenColor(Black);
    writer.SetPenWidth(1);
    IssueOps(writer, outline);
    writer.Save(path);
}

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
        writeVector<TSvgWriter>(file);
        break;
    case TExportFormat::Dxf:
        writeVector<TDxfWriter>(file);
        break;
    case TExportFormat::Pdf:
        ExportPdf(file, pdfPaper(paper));
        break;
    }
}

} // namespace clubdeco::ui
