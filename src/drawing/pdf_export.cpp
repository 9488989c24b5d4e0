#include "drawing/pdf_export.h"

#include "calc/failure.h"
#include "drawing/printing.h"
#include "drawing/qt_printer.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace clubdeco {

namespace {

[[noreturn]] void cannotWrite(const std::string& path, const QString& reason) {
    throw TFailure("Cannot write " + path + ": " + reason.toStdString());
}

// Gives the private temporary file the permissions a newly created file would have.
void setNewFileMode(const QByteArray& file) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(file.constData(), 0666 & ~mask);
}

} // namespace

void ExportPdf(const std::string& path, TPaper paper) {
    const QString target = QString::fromStdString(path);
    const QFileInfo info(target);
    if (info.isDir()) {
        cannotWrite(path, "it is a folder");
    }
    QTemporaryFile temp(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    if (!temp.open()) {
        cannotWrite(path, temp.errorString());
    }
    temp.close();

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(temp.fileName());
    pdf.setPageSize(QPageSize(paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    // The page's corner is device (0, 0): positions are measured from the paper's edges.
    pdf.setFullPage(true);
    {
        TQtPrinter printer(pdf);
        PrintOutline(printer);
    }
    if (QFileInfo(temp.fileName()).size() == 0) {
        cannotWrite(path, "nothing was written");
    }
    const QByteArray written = QFile::encodeName(temp.fileName());
    setNewFileMode(written);
    if (std::rename(written.constData(), QFile::encodeName(target).constData()) != 0) {
        cannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    temp.setAutoRemove(false);
}

} // namespace clubdeco
