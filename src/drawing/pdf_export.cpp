#include "drawing/pdf_export.h"

#include "calc/failure.h"
#include "drawing/printing.h"
#include "drawing/qt_printer.h"
#include "drawing/vector_writer.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

namespace clubdeco {

void ExportPdf(const std::string& path, TPaper paper) {
    // Qt's printer writes a file of its own; the page goes through a private folder and then
    // reaches `path` the way every export does, beside it first and renamed over it.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        throw TFailure("Cannot write '" + path + "': " + scratch.errorString().toStdString());
    }
    const QString page = scratch.filePath("page.pdf");

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(page);
    pdf.setPageSize(QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    // The paper's corner is device (0, 0): positions are measured from the paper's edges.
    pdf.setFullPage(true);
    {
        TQtPrinter printer(pdf);
        PrintOutline(printer);
    }

    QFile file(page);
    if (!file.open(QIODevice::ReadOnly)) {
        throw TFailure("Cannot write '" + path + "': " + file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    WriteFileReplacing(path,
                       std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace clubdeco
