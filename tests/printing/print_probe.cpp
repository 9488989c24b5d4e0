// Prints the pattern through the print dialog on a real queue, the dialog confirmed as a user
// would, for the tests that measure the printed PDF. Prints one JSON object: the printable
// area's origin on the paper, the measured scale, and the message of a forced failure.
// Usage: print_probe --printer QUEUE [--shift S] [--fail-first]
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "print_ui/print_dialog.h"
#include "printing/qt_printer.h"
#include "ui/print_decoration.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QTimer>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>

namespace {

// Accepts the dialog once it shows, as a user pressing Print.
void confirmNextDialog() {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialog->accept();
        } else {
            confirmNextDialog();
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    using namespace clubdeco;
    std::string queue;
    std::string shift = "0";
    bool failFirst = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--printer") && i + 1 < argc) {
            queue = argv[++i];
        } else if (!std::strcmp(argv[i], "--shift") && i + 1 < argc) {
            shift = argv[++i];
        } else if (!std::strcmp(argv[i], "--fail-first")) {
            failFirst = true;
        } else {
            std::cerr << "usage: print_probe --printer QUEUE [--shift S] [--fail-first]\n";
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    SetDecimalSeparator(".");
    try {
        TQtPrinter printer;
        printer.SelectPrinter(QString::fromStdString(queue));
        ui::TQtPrintDialog PD(printer);

        std::string firstFailure;
        if (failFirst) {
            // Far beyond the device's range: the job fails once started.
            ComputeDecoration("4.385", "5.97", "4", "100000000");
            confirmNextDialog();
            try {
                PrintDecoration(PD, printer);
            } catch (const TFailure& failure) {
                firstFailure = failure.what();
            }
        }
        ComputeDecoration("4.385", "5.97", "4", shift);
        confirmNextDialog();
        PrintDecoration(PD, printer);

        QPrinter& q = printer.qprinter();
        const QRect area = q.pageLayout().paintRectPixels(q.resolution());
        const double mmPerPixel = 25.4 / q.resolution();
        std::cout << std::setprecision(17) << "{\"printableLeftMm\":" << area.left() * mmPerPixel
                  << ",\"printableTopMm\":" << area.top() * mmPerPixel
                  << ",\"pixPerMmX\":" << Decoration.PixPerMmX
                  << ",\"pixPerMmY\":" << Decoration.PixPerMmY << ",\"firstFailure\":\""
                  << firstFailure << "\"}\n";
    } catch (const TFailure& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
    return 0;
}
