// The SVG and DXF writers: their text for small drawings, and files that appear whole or not
// at all.
#include "calc/failure.h"
#include "drawing/dxf_writer.h"
#include "drawing/svg_writer.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace clubdeco {
namespace {

namespace fs = std::filesystem;

// A quarter circle of radius 10 mm about (20, 30) from the right to the top, and a line; at
// 100 units per mm.
template <typename Writer> Writer quarterAndLine() {
    Writer writer(100);
    writer.Arc(1000, 2000, 3000, 4000, 3000, 3000, 2000, 2000);
    writer.MoveTo(3000, 3000);
    writer.LineTo(3000, 4550);
    return writer;
}

TEST(SvgWriter, OnePathWithArcAndLineInMillimetres) {
    const std::string svg = quarterAndLine<TSvgWriter>().Document();
    // Bounds x 20…30, y 20…45.5, plus 2 mm on each side.
    EXPECT_NE(svg.find("width=\"14mm\" height=\"29.5mm\" viewBox=\"18 18 14 29.5\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("d=\"M30 30 A10 10 0 0 0 20 20 M30 30 L30 45.5\"/>"), std::string::npos)
        << svg;
    EXPECT_EQ(svg.find("<path", svg.find("<path") + 1), std::string::npos) << "one path only";
}

TEST(SvgWriter, LargeArcAndWholeEllipse) {
    TSvgWriter writer(1);
    writer.Arc(0, 0, 20, 10, 10, 0, 20, 5); // top to right, counter-clockwise: three quarters
    writer.Arc(0, 0, 20, 10, 20, 5, 30, 5); // same ray twice: the whole ellipse in two halves
    const std::string svg = writer.Document();
    EXPECT_NE(svg.find("M10 0 A10 5 0 1 0 20 5"), std::string::npos) << svg;
    EXPECT_NE(svg.find("M20 5 A10 5 0 0 0 0 5 A10 5 0 0 0 20 5"), std::string::npos) << svg;
}

TEST(SvgWriter, NumbersUseAPointWhateverTheLocale) {
    // A comma locale, as a desktop application runs under once Qt has called setlocale.
    const char* name = std::getenv("CLUBDECO_TEST_LOCALE");
    if (!std::setlocale(LC_ALL, name ? name : "de_DE.UTF-8")) {
        GTEST_SKIP() << "no comma locale on this machine";
    }
    TSvgWriter writer(4);
    writer.MoveTo(1, -3);
    writer.LineTo(-5, 2);
    const std::string svg = writer.Document();
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(svg.find("M0.25 -0.75 L-1.25 0.5"), std::string::npos) << svg;
}

TEST(DxfWriter, MirrorsYAndKeepsArcsCounterClockwise) {
    const std::string dxf = quarterAndLine<TDxfWriter>().Document();
    // The device's quarter from the right to the top is CAD's 0° to 90° about (20, −30).
    EXPECT_NE(dxf.find("0\nARC\n8\n0\n10\n20\n20\n-30\n30\n0\n40\n10\n50\n0\n51\n90\n"),
              std::string::npos)
        << dxf;
    EXPECT_NE(dxf.find("0\nLINE\n8\n0\n10\n30\n20\n-30\n30\n0\n11\n30\n21\n-45.5\n31\n0\n"),
              std::string::npos)
        << dxf;
    EXPECT_NE(dxf.find("9\n$INSUNITS\n70\n4\n"), std::string::npos);
    EXPECT_EQ(dxf.substr(dxf.size() - 6), "0\nEOF\n");
}

TEST(DxfWriter, RefusesAnEllipticalArc) {
    TDxfWriter writer(1);
    writer.Arc(0, 0, 20, 10, 10, 0, 20, 5);
    EXPECT_THROW(writer.Document(), TFailure);
}

TEST(VectorWriter, CollapsedArcIsLeftOut) {
    TSvgWriter writer(1);
    writer.Arc(5, 5, 5, 5, 0, 9, 9, 9);
    writer.MoveTo(0, 0);
    writer.LineTo(5, 5);
    const std::string svg = writer.Document();
    EXPECT_EQ(svg.find(" A"), std::string::npos) << svg;
}

TEST(FormatDecimal, PlainDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(FormatDecimal(150.6625), "150.6625");
    EXPECT_EQ(FormatDecimal(105), "105");
    EXPECT_EQ(FormatDecimal(-0.0000001), "0");
    EXPECT_EQ(FormatDecimal(1e-5), "0.00001");
    EXPECT_EQ(FormatDecimal(214748.3647), "214748.3647");
}

class FileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("clubdeco-writer-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
};

TEST_F(FileTest, SaveReplacesTheTargetWhole) {
    const fs::path target = dir_ / "pattern.svg";
    std::ofstream(target) << "old";
    const TSvgWriter writer = quarterAndLine<TSvgWriter>();
    writer.Save(target.string());
    EXPECT_EQ(read(target), writer.Document());
    EXPECT_EQ(entries(), std::vector<std::string>{"pattern.svg"});
}

TEST_F(FileTest, FailuresLeaveNothingBehind) {
    // Into a directory that does not exist.
    EXPECT_THROW(WriteFileReplacing((dir_ / "missing" / "a.svg").string(), "x"), TFailure);
    // Over a directory: the rename fails after the text was written beside it.
    fs::create_directory(dir_ / "taken.svg");
    try {
        WriteFileReplacing((dir_ / "taken.svg").string(), "x");
        ADD_FAILURE() << "wrote over a directory";
    } catch (const TFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("taken.svg"), std::string::npos);
    }
    // A document the format refuses: the existing file stays as it was.
    std::ofstream(dir_ / "old.dxf") << "old";
    TDxfWriter writer(1);
    writer.Arc(0, 0, 20, 10, 10, 0, 20, 5);
    EXPECT_THROW(writer.Save((dir_ / "old.dxf").string()), TFailure);
    EXPECT_EQ(read(dir_ / "old.dxf"), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"old.dxf", "taken.svg"}));
}

} // namespace
} // namespace clubdeco
