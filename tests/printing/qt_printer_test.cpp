// The printer object and the print dialog on Qt's real print system: jobs on PDF files, the
// printer's refusals, and a dialog cancelled on a real CUPS queue.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/mapping.h"
#include "core/number_text.h"
#include "core/printing.h"
#include "print_ui/print_dialog.h"
#include "printing/cups_queue.h"
#include "printing/qt_printer.h"
#include "qt/pdf_export.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace clubdeco {
namespace {

// Runs print jobs through TQtPrinter over a QPrinter that writes a PDF into a temporary folder, so
// a job's outcome shows in the file it leaves. The fixture recomputes the shared Decoration before
// each of its tests, PrintOutline overwrites the scale held there, and the macro checks that a
// step throws TFailure with the exact text. Some tests call BeginDoc, Canvas, EndDoc and Abort by
// hand to stop a job midway. The dialog test stands outside the fixture and sets the scale itself.
#define EXPECT_FAILURE(statement, message)                                                         \
    try {                                                                                          \
        statement;                                                                                 \
        ADD_FAILURE() << #statement " did not fail";                                               \
    } catch (const TFailure& failure) {                                                            \
        EXPECT_STREQ(failure.what(), message);                                                     \
    }

class QtPrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no job runs without its
        // folder.
        ASSERT_TRUE(dir.isValid());
        SetDecimalSeparator(".");
        // Decoration outlives a test, and the export test leaves a huge shift in it.
        ComputeDecoration("4.385", "5.97", "4", "0");
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
    }

    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    QString path = dir.filePath("page.pdf");
    QPrinter pdf{QPrinter::HighResolution};
};

TEST_F(QtPrinterTest, ScaleIsTheDeviceResolution) {
    TQtPrinter printer(pdf);
    PrintOutline(Decoration, printer);
    // Qt's HighResolution mode gives PDF output 1200 dots per inch: 1200 / 25.4 = 47.244 pixels
    // per mm.
    EXPECT_NEAR(Decoration.PixPerMmX, 1200 / 25.4, 1e-12);
    EXPECT_NEAR(Decoration.PixPerMmY, 1200 / 25.4, 1e-12);
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(QtPrinterTest, SecondJobWhileOneIsOpenIsRefused) {
    TQtPrinter printer(pdf);
    printer.BeginDoc();
    EXPECT_FAILURE(printer.BeginDoc(), messages::PrintingInProgress);
    // The open job is reported ahead of the name; with no job open, an unknown name gives
    // PrinterNotValid.
    EXPECT_FAILURE(printer.SelectPrinter("any"), messages::PrintingInProgress);
    printer.EndDoc();
    // Neither refusal harmed the first job: it ended normally, and the printer takes another.
    printer.BeginDoc();
    printer.EndDoc();
}

// An abandoned job reaches no device: Qt's own abort would still print the page.
TEST_F(QtPrinterTest, AbandonedJobWritesNothingAndFreesThePrinter) {
    TQtPrinter printer(pdf);
    printer.BeginDoc();
    printer.Canvas().MoveTo(0, 0);
    printer.Canvas().LineTo(1000, 1000);
    printer.Abort();
    EXPECT_FALSE(QFileInfo::exists(path));
    // The canvas goes with the job, so asking for it after Abort fails.
    EXPECT_FAILURE(printer.Canvas(), messages::PrinterNotValid);
    PrintOutline(Decoration, printer);
    EXPECT_TRUE(QFileInfo::exists(path));
}

// What Qt's printer object is without any printer: PDF output with no file to write.
TEST_F(QtPrinterTest, NothingToPrintToIsNoDefaultPrinter) {
    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(nowhere.outputFileName().isEmpty());
    TQtPrinter printer(nowhere);
    EXPECT_FAILURE(PrintOutline(Decoration, printer), messages::NoDefaultPrinter);
}

TEST_F(QtPrinterTest, UnknownPrinterNameIsNotValid) {
    TQtPrinter printer(pdf);
    // Without a scheduler it is the print system that is missing, and that is what is said.
    std::string expected = messages::PrinterNotValid;
    try {
        CheckPrintSystem();
    } catch (const TFailure& failure) {
        expected = failure.what();
    }
    EXPECT_FAILURE(printer.SelectPrinter("clubdeco no such printer"), expected.c_str());
}

TEST_F(QtPrinterTest, UnwritableFileFailsAtTheEndOfTheJob) {
    pdf.setOutputFileName(dir.filePath("missing/folder/page.pdf"));
    TQtPrinter printer(pdf);
    EXPECT_FAILURE(PrintOutline(Decoration, printer), messages::PrinterNotValid);
    printer.BeginDoc(); // the failed job is not left open
    printer.Abort();
}

TEST_F(QtPrinterTest, ExportReplacesTheTargetOnlyWhenDone) {
    const std::string target = dir.filePath("pattern.pdf").toStdString();
    ExportPdf(Decoration, target, TPaper::A4);
    const qint64 size = QFileInfo(QString::fromStdString(target)).size();
    EXPECT_GT(size, 0);

    ComputeDecoration("4.385", "5.97", "4", "100000000");
    // The shift puts the outline out of range, so this export fails with a good file already at
    // the target.
    EXPECT_FAILURE(ExportPdf(Decoration, target, TPaper::A4), OutOfRangeMessage);
    EXPECT_EQ(QFileInfo(QString::fromStdString(target)).size(), size);
    // Only the target may remain; Hidden also counts a leftover temporary file with a dot name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
}

// The dialog on a real CUPS queue, rejected as a user would: nothing measured or printed.
TEST(QtPrintDialogTest, CancelLeavesTheScaleUnchanged) {
    const char* queue = std::getenv("CLUBDECO_TEST_PRINTER");
    // An empty value counts as unset.
    if (!queue || !*queue) {
        // ./test starts the CUPS service and requires it; run alone, the test says why not.
        const char* required = std::getenv("CLUBDECO_REQUIRE_SERVICES");
        ASSERT_FALSE(required && *required)
            << "CLUBDECO_TEST_PRINTER is not set although ./test's CUPS service should add it";
        GTEST_SKIP() << "CLUBDECO_TEST_PRINTER is not set: ./test's CUPS service adds a "
                        "CUPS-PDF queue (source tests/support/services.sh; services_start)";
    }
    // Two different marker values, so any measurement or swap would show.
    Decoration.PixPerMmX = 11.5;
    Decoration.PixPerMmY = 12.5;
    TQtPrinter printer;
    printer.SelectPrinter(queue);
    ui::TQtPrintDialog PD(printer);
    bool shown = false;
    // Must be queued before PrintDecoration, which blocks while the dialog is open; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    PrintDecoration(PD, printer);
    // Without this, an unchanged scale could also mean that no dialog ever appeared.
    EXPECT_TRUE(shown);
    EXPECT_EQ(Decoration.PixPerMmX, 11.5);
    EXPECT_EQ(Decoration.PixPerMmY, 12.5);
}

} // namespace
} // namespace clubdeco
