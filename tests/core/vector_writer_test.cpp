// The SVG and DXF writers: their text for small drawings, and files that appear whole or not
// at all.
#include "core/decimal_text.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/svg_writer.h"
#include "platform/file_output.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>

namespace clubdeco {
namespace {

namespace fs = std::filesystem;

constexpr double Pi = std::numbers::pi;

TPenMm cutPen() {
    TPenMm pen;
    pen.widthMm = 0.1;
    return pen;
}

// Strokes the path on a file framed to its drawing.
template <typename Writer> Writer framed(const TPathMm& path) {
    Writer writer(TVectorFile::Frame::Drawing);
    writer.BeginPage(0, 0);
    writer.Stroke(path, cutPen());
    writer.EndPage();
    return writer;
}

// A quarter circle of radius 10 mm about (20, 30) from the right to the top, and a line.
template <typename Writer> Writer quarterAndLine() {
    return framed<Writer>({{TArcMm{{20, 30}, 10, 0, Pi / 2}, TLineMm{{30, 30}, {30, 45.5}}}});
}

TEST(SvgWriter, OnePathWithArcAndLineInMillimetres) {
    const std::string svg = quarterAndLine<TSvgWriter>().document();
    // Bounds x 20…30, y 20…45.5, plus 2 mm on each side.
    EXPECT_NE(svg.find("width=\"14mm\" height=\"29.5mm\" viewBox=\"18 18 14 29.5\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("d=\"M30 30 A10 10 0 0 0 20 20 M30 30 L30 45.5\"/>"), std::string::npos)
        << svg;
    EXPECT_EQ(svg.find("<path", svg.find("<path") + 1), std::string::npos) << "one path only";
}

TEST(SvgWriter, LargeArcAndWholeCircle) {
    const std::string svg = framed<TSvgWriter>({{
                                                   // top to right, counter-clockwise
                                                   TArcMm{{10, 10}, 10, Pi / 2, 3 * Pi / 2},
                                                   // the whole circle, in two halves
                                                   TArcMm{{10, 10}, 10, 0, 2 * Pi},
                                               }})
                                .document();
    EXPECT_NE(svg.find("M10 0 A10 10 0 1 0 20 10"), std::string::npos) << svg;
    EXPECT_NE(svg.find("M20 10 A10 10 0 0 0 0 10 A10 10 0 0 0 20 10"), std::string::npos) << svg;
}

TEST(SvgWriter, ClockwiseArcSetsTheSweepFlag) {
    const std::string svg =
        framed<TSvgWriter>({{TArcMm{{10, 10}, 10, Pi / 2, -Pi / 2}}}).document();
    EXPECT_NE(svg.find("M10 0 A10 10 0 0 1 20 10"), std::string::npos) << svg;
}

TEST(SvgWriter, RolesOtherThanCutAreGroupsOnAPage) {
    TSvgWriter writer;
    writer.BeginPage(210, 297);
    TPenMm fold = cutPen();
    fold.role = TRole::Fold;
    fold.dashMm = {2, 1};
    writer.Stroke({{TLineMm{{0, 0}, {10, 0}}}}, fold);
    writer.Stroke({{TLineMm{{0, 5}, {10, 5}}}}, cutPen());
    writer.EndPage();
    const std::string svg = writer.document();
    EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\""),
              std::string::npos)
        << svg;
    // Cut lines first, at the top level; the fold in its group, dashed.
    const std::size_t cut = svg.find("d=\"M0 5 L10 5\"");
    const std::size_t group = svg.find("<g id=\"fold\">\n<path");
    ASSERT_NE(cut, std::string::npos) << svg;
    ASSERT_NE(group, std::string::npos) << svg;
    EXPECT_LT(cut, group);
    EXPECT_NE(svg.find("stroke-dasharray=\"2 1\" d=\"M0 0 L10 0\""), std::string::npos) << svg;
}

TEST(SvgWriter, NumbersUseAPointWhateverTheLocale) {
    // A comma locale, as a desktop application runs under once Qt has called setlocale.
    const char* name = std::getenv("CLUBDECO_TEST_LOCALE");
    if (!std::setlocale(LC_ALL, name ? name : "de_DE.UTF-8")) {
        GTEST_SKIP() << "no comma locale on this machine";
    }
    const std::string svg = framed<TSvgWriter>({{TLineMm{{0.25, -0.75}, {-1.25, 0.5}}}}).document();
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(svg.find("M0.25 -0.75 L-1.25 0.5"), std::string::npos) << svg;
}

TEST(DxfWriter, MirrorsYIntoPositiveCoordinatesAndKeepsArcsCounterClockwise) {
    const std::string dxf = quarterAndLine<TDxfWriter>().document();
    // The frame is x 18…32, y 18…47.5 on the page: its lower-left corner is CAD's origin. The
    // page's quarter from the right to the top about (20, 30) is CAD's 0° to 90° about
    // (2, 17.5).
    EXPECT_NE(dxf.find("0\nARC\n8\n0\n10\n2\n20\n17.5\n30\n0\n40\n10\n50\n0\n51\n90\n"),
              std::string::npos)
        << dxf;
    EXPECT_NE(dxf.find("0\nLINE\n8\n0\n10\n12\n20\n17.5\n30\n0\n11\n12\n21\n2\n31\n0\n"),
              std::string::npos)
        << dxf;
    EXPECT_NE(dxf.find("9\n$EXTMIN\n10\n2\n20\n2\n9\n$EXTMAX\n10\n12\n20\n27.5\n"),
              std::string::npos)
        << dxf;
    EXPECT_NE(dxf.find("9\n$INSUNITS\n70\n4\n"), std::string::npos);
    EXPECT_EQ(dxf.substr(dxf.size() - 6), "0\nEOF\n");
}

TEST(DxfWriter, ClockwiseArcIsWrittenFromItsEnd) {
    const std::string dxf =
        framed<TDxfWriter>({{TArcMm{{10, 10}, 10, Pi / 2, -Pi / 2}}}).document();
    EXPECT_NE(dxf.find("50\n0\n51\n90\n"), std::string::npos) << dxf;
}

// Both formats refuse a drawing beyond the range their readers take.
TEST(VectorWriter, RefusesCoordinatesOutOfRange) {
    const TPathMm far{{TLineMm{{0, 0}, {0, 3e5}}}};
    EXPECT_THROW(framed<TSvgWriter>(far).document(), TFailure);
    EXPECT_THROW(framed<TDxfWriter>(far).document(), TFailure);
}

TEST(TrimmedText, PlainDecimalsWithoutTrailingZeros) {
    EXPECT_EQ(TrimmedText(150.6625), "150.6625");
    EXPECT_EQ(TrimmedText(105), "105");
    EXPECT_EQ(TrimmedText(-0.0000001), "0");
    EXPECT_EQ(TrimmedText(1e-5), "0.00001");
    EXPECT_EQ(TrimmedText(214748.3647), "214748.3647");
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
    writer.save(target.string());
    EXPECT_EQ(read(target), writer.document());
    EXPECT_EQ(entries(), std::vector<std::string>{"pattern.svg"});
}

TEST_F(FileTest, FailuresLeaveNothingBehind) {
    // Into a directory that does not exist.
    EXPECT_THROW(WriteFileReplacing((dir_ / "missing" / "a.svg").string(), "x"), TOutputFailure);
    // Through a writer, the program's own failure.
    EXPECT_THROW(quarterAndLine<TSvgWriter>().save((dir_ / "missing" / "a.svg").string()),
                 TFailure);
    // Over a directory: the rename fails after the text was written beside it.
    fs::create_directory(dir_ / "taken.svg");
    try {
        WriteFileReplacing((dir_ / "taken.svg").string(), "x");
        ADD_FAILURE() << "wrote over a directory";
    } catch (const TOutputFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("taken.svg"), std::string::npos);
    }
    // A document the format refuses: the existing file stays as it was.
    std::ofstream(dir_ / "old.dxf") << "old";
    const TDxfWriter writer = framed<TDxfWriter>({{TLineMm{{0, 0}, {0, 3e5}}}});
    EXPECT_THROW(writer.save((dir_ / "old.dxf").string()), TFailure);
    EXPECT_EQ(read(dir_ / "old.dxf"), "old");
    EXPECT_EQ(entries(), (std::vector<std::string>{"old.dxf", "taken.svg"}));
}

} // namespace
} // namespace clubdeco
