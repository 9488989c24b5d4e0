// The print commands: each runs its own offscreen application, and pages are recorded whole
// before any reaches the printer.
#include "printing/commands.h"

#include "core/failure.h"
#include "core/printing.h"
#include "printing/qt_printer.h"
#include "printing/template_print.h"
#include "qt/gui_application.h"
#include "qt/painter_surface.h"
#include "qt/template_output.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

namespace clubdeco {

namespace {

// Pages drawn into a list first and sent to the printer only once drawn whole: a drawing that
// fails (a club whose templates cannot be laid out) must leave no job behind, and Qt cannot
// abandon a job once its painter has begun.
class TRecordedPages : public TPageSurface {
  public:
    void BeginPage(double widthMm, double heightMm) override {
        ops_.push_back([=](TPageSurface& s) { s.BeginPage(widthMm, heightMm); });
    }
    void Stroke(const TPathMm& path, const TPenMm& pen) override {
        ops_.push_back([path, pen](TPageSurface& s) { s.Stroke(path, pen); });
    }
    void Fill(const TPathMm& path, Color color, TRole role) override {
        ops_.push_back([path, color, role](TPageSurface& s) { s.Fill(path, color, role); });
    }
    void Text(const TTextMm& text) override {
        ops_.push_back([text](TPageSurface& s) { s.Text(text); });
    }
    void Artwork(const TArtworkDrawing& artwork) override {
        ops_.push_back([artwork](TPageSurface& s) { s.Artwork(artwork); });
    }
    void EndPage() override {
        ops_.push_back([](TPageSurface& s) { s.EndPage(); });
    }
    void Replay(TPageSurface& surface) const {
        for (const auto& op : ops_) {
            op(surface);
        }
    }

  private:
    std::vector<std::function<void(TPageSurface&)>> ops_;
};

} // namespace

TLayout PrintOnPrinter(TDecoration& d, const std::string& printerName, const TTemplateJob& job,
                       std::string& notice) {
    const TGuiApplication gui;
    TQtPrinter printer;
    printer.SelectPrinter(QString::fromStdString(printerName));
    const TLayout layout = PrintTemplate(d, printer, job);
    notice = printer.TakeNotice();
    return layout;
}

std::string PrintPages(const TPageDrawing& draw, const std::string& printerName,
                       const std::optional<TPaperSize>& paper, const std::string& title) {
    const TGuiApplication gui;
    QPrinter qprinter(QPrinter::HighResolution);
    TQtPrinter(qprinter).SelectPrinter(QString::fromStdString(printerName));
    if (paper) {
        qprinter.setPageSize(QtPageSize(*paper));
    }
    return PrintPagesOn(qprinter, draw, title);
}

TPrinterPaper PrinterPaperOf(const QPrinter& qprinter) {
    const QPageLayout layout = qprinter.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    const double hardware =
        std::max({printable.left() - paper.left(), printable.top() - paper.top(),
                  paper.right() - printable.right(), paper.bottom() - printable.bottom()});
    // A const printer is only asked for its name and format here.
    const TScaleCorrection c = TQtPrinter(const_cast<QPrinter&>(qprinter)).Correction();
    return {paper.width() / c.x, paper.height() / c.y,
            std::max(10.0, hardware) / std::min(c.x, c.y), c};
}

std::string PrintPagesOn(QPrinter& qprinter, const TPageDrawing& draw, const std::string& title) {
    TQtPrinter printer(qprinter);
    qprinter.setDocName(QString::fromStdString(JobTitle(title)));
    // The paper's corner is the device's origin: pages are drawn in the paper's millimetres.
    qprinter.setFullPage(true);
    const TPrinterPaper paper = PrinterPaperOf(qprinter);
    const int lastJob = printer.BeginPaintedJob();
    TRecordedPages pages;
    draw(pages, {paper.widthMm, paper.heightMm, paper.marginMm, paper.correction});
    QPainter painter;
    if (!painter.begin(&qprinter)) {
        throw TFailure("The printer '" + qprinter.printerName().toStdString() +
                       "' did not start the job");
    }
    painter.scale(paper.correction.x, paper.correction.y);
    TPainterSurface surface(painter, qprinter.resolution() / 25.4, &qprinter);
    pages.Replay(surface);
    painter.end();
    printer.EndPaintedJob(lastJob);
    return printer.TakeNotice();
}

} // namespace clubdeco
