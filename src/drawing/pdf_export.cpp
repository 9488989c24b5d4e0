#include "drawing/pdf_export.h"

#include "calc/failure.h"
#include "core/pdf_check.h"
#include "drawing/printing.h"
#include "drawing/qt_printer.h"
#include "platform/file_output.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

namespace clubdeco {

namespace {

// Qt's printer writes a file of its own: the page goes through a private folder, gone again
// before the bytes reach their target.
std::string pdfDocument(const std::string& path, TPaper paper) {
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
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

void ExportPdf(const std::string& path, TPaper paper) {
    const std::string document = pdfDocument(path, paper);
    // A full disk or a failing device can cut the document short while Qt reports nothing.
    if (!IsCompletePdf(document)) {
        throw TFailure("Cannot write '" + path + "': the PDF document was not completed");
    }
    WriteOutput(path, document);
}

} // namespace clubdeco
