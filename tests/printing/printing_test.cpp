// The print job against stand-ins for the dialog and the printer: the order of its steps, the
// printer's scale, and what a cancel, a zero printable size or a failed job leave behind.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "core/recording_canvas.h"
#include "ui/print_decoration.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace clubdeco {
namespace {

class TFakeDialog : public TPrintDialog {
  public:
    explicit TFakeDialog(bool confirm) : confirm_(confirm) {}
    bool Execute() override {
        ++shown;
        return confirm_;
    }
    int shown = 0;

  private:
    bool confirm_;
};

// A printer that logs each call and keeps its one page; it can fail while drawing.
class TFakePrinter : public TPrinter {
  public:
    int PageWidth() override { return log("PageWidth"), widthPx; }
    int PageHeight() override { return log("PageHeight"), heightPx; }
    Extended PrintableWidthMm() override { return log("PrintableWidthMm"), widthMm; }
    Extended PrintableHeightMm() override { return log("PrintableHeightMm"), heightMm; }
    void BeginDoc() override {
        log("BeginDoc");
        if (page) {
            throw TFailure(messages::PrintingInProgress);
        }
        page.emplace();
    }
    TCanvas& Canvas() override {
        if (failDrawing) {
            throw TFailure("drawing failed");
        }
        return *page;
    }
    void EndDoc() override {
        log("EndDoc");
        printed.push_back(*page);
        page.reset();
    }
    void Abort() override {
        log("Abort");
        page.reset();
    }

    int widthPx = 9583;
    int heightPx = 13699;
    Extended widthMm = 9583 * 25.4L / 1200;
    Extended heightMm = 13699 * 25.4L / 1200;
    bool failDrawing = false;
    std::vector<std::string> calls;
    std::optional<TRecordingCanvas> page;
    std::vector<TRecordingCanvas> printed;

  private:
    void log(const char* call) { calls.emplace_back(call); }
};

class PrintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDecimalSeparator(".");
        ComputeDecoration("4.385", "5.97", "4", "0");
        Decoration.PixPerMmX = 11.5;
        Decoration.PixPerMmY = 12.5;
    }
};

TEST_F(PrintingTest, CancelMeasuresAndPrintsNothing) {
    TFakeDialog dialog(false);
    TFakePrinter printer;
    PrintDecoration(dialog, printer);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_TRUE(printer.calls.empty());
    EXPECT_EQ(Decoration.PixPerMmX, 11.5);
    EXPECT_EQ(Decoration.PixPerMmY, 12.5);
}

TEST_F(PrintingTest, ConfirmMeasuresBeforeTheDocumentThenPrintsOnePage) {
    TFakeDialog dialog(true);
    TFakePrinter printer;
    PrintDecoration(dialog, printer);

    const std::vector<std::string> expected = {"PageHeight",       "PrintableHeightMm", "PageWidth",
                                               "PrintableWidthMm", "BeginDoc",          "EndDoc"};
    EXPECT_EQ(printer.calls, expected);
    ASSERT_EQ(printer.printed.size(), 1u);
    const TRecordingCanvas& page = printer.printed[0];
    EXPECT_EQ(page.penWidth, 1);
    EXPECT_EQ(page.penColor, Black);
    const TOutline outline =
        MapOutline(Decoration, PrintMappingX(Decoration), PrintMappingY(Decoration));
    EXPECT_EQ(page.ops, std::vector<TCanvasOp>(outline.begin(), outline.end()));
}

// The scale comes from the exact printable size: 9583 pixels at 1200 dpi are 202.8428 mm,
// where whole millimetres (202) would make the printout 0.4% too large.
TEST_F(PrintingTest, ScaleIsPixelsOverTheExactPrintableSize) {
    TFakePrinter printer;
    PrintOutline(Decoration, printer);
    EXPECT_NEAR(Decoration.PixPerMmX, 1200 / 25.4, 1e-12);
    EXPECT_NEAR(Decoration.PixPerMmY, 1200 / 25.4, 1e-12);
    // The apex lands 105 mm from the printable area's left edge, at the top edge for Shift 0.
    EXPECT_EQ(PrintCoordX(Decoration.BigR), 4961); // 105 mm × 47.244 px/mm = 4960.6
    EXPECT_EQ(PrintCoordY(Decoration.BigR), 0);
}

struct TZeroSizeCase {
    const char* name;
    int widthPx, heightPx;
    double widthMm, heightMm;
    const char* message;
    bool yMeasured; ///< PixPerMmY is written before the width fails
};
void PrintTo(const TZeroSizeCase& c, std::ostream* os) {
    *os << c.name;
}

class ZeroPrintableSize : public PrintingTest,
                          public ::testing::WithParamInterface<TZeroSizeCase> {};

TEST_P(ZeroPrintableSize, FailsBeforeAnyDocument) {
    const TZeroSizeCase& c = GetParam();
    TFakeDialog dialog(true);
    TFakePrinter printer;
    printer.widthPx = c.widthPx;
    printer.heightPx = c.heightPx;
    printer.widthMm = c.widthMm;
    printer.heightMm = c.heightMm;
    try {
        PrintDecoration(dialog, printer);
        FAIL() << "no failure";
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), c.message);
    }
    EXPECT_TRUE(printer.printed.empty());
    for (const std::string& call : printer.calls) {
        EXPECT_NE(call, "BeginDoc");
    }
    EXPECT_EQ(Decoration.PixPerMmX, 11.5);
    if (c.yMeasured) {
        EXPECT_DOUBLE_EQ(Decoration.PixPerMmY, c.heightPx / c.heightMm);
    } else {
        EXPECT_EQ(Decoration.PixPerMmY, 12.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Printing, ZeroPrintableSize,
    ::testing::Values(
        TZeroSizeCase{"HeightZeroMm", 4800, 4800, 101.6, 0, messages::DivisionByZero, false},
        TZeroSizeCase{"WidthZeroMm", 4800, 4800, 0, 101.6, messages::DivisionByZero, true},
        TZeroSizeCase{"HeightZeroBoth", 4800, 0, 101.6, 0, messages::InvalidOperation, false},
        TZeroSizeCase{"WidthZeroBoth", 0, 4800, 0, 101.6, messages::InvalidOperation, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TFailedJobCase {
    const char* name;
    bool failDrawing;  ///< the page's canvas fails
    const char* shift; ///< a shift so large that the outline leaves the device's range
    const char* message;
};
void PrintTo(const TFailedJobCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedJob : public PrintingTest, public ::testing::WithParamInterface<TFailedJobCase> {};

// A job that fails once started is abandoned, so the printer object takes the next print.
TEST_P(FailedJob, IsAbandonedAndTheNextPrintWorks) {
    const TFailedJobCase& c = GetParam();
    TFakeDialog dialog(true);
    TFakePrinter printer;
    printer.failDrawing = c.failDrawing;
    ComputeDecoration("4.385", "5.97", "4", c.shift);
    try {
        PrintDecoration(dialog, printer);
        FAIL() << "no failure";
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), c.message);
    }
    EXPECT_EQ(printer.calls.back(), "Abort");
    EXPECT_TRUE(printer.printed.empty());

    printer.failDrawing = false;
    ComputeDecoration("4.385", "5.97", "4", "0");
    PrintDecoration(dialog, printer);
    EXPECT_EQ(printer.calls.back(), "EndDoc");
    EXPECT_EQ(printer.printed.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Printing, FailedJob,
    ::testing::Values(TFailedJobCase{"CanvasFails", true, "0", "drawing failed"},
                      TFailedJobCase{"OutOfDeviceRange", false, "100000000", OutOfRangeMessage}),
    [](const auto& info) { return std::string(info.param.name); });

// A printer that refuses reaches the caller with its message, and nothing is drawn.
TEST_F(PrintingTest, PrinterRefusalReachesTheCaller) {
    TFakeDialog dialog(true);
    TFakePrinter printer;
    printer.page.emplace(); // a job of this printer object is still open
    try {
        PrintDecoration(dialog, printer);
        FAIL() << "no failure";
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), messages::PrintingInProgress);
    }
    EXPECT_TRUE(printer.printed.empty());
}

} // namespace
} // namespace clubdeco
