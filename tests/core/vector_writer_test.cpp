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
#include <map>
#include <numbers>
#include <set>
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
    // Bounds x 20…30, y 20…45.5, plus 2 mm on each side; the frame's top-left corner is the
    // file's origin.
    EXPECT_NE(svg.find("width=\"14mm\" height=\"29.5mm\" viewBox=\"0 0 14 29.5\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("d=\"M12 12 A10 10 0 0 0 2 2 M12 12 L12 27.5\"/>"), std::string::npos)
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
    EXPECT_NE(svg.find("M12 2 A10 10 0 1 0 22 12"), std::string::npos) << svg;
    EXPECT_NE(svg.find("M22 12 A10 10 0 0 0 2 12 A10 10 0 0 0 22 12"), std::string::npos) << svg;
}

TEST(SvgWriter, ClockwiseArcSetsTheSweepFlag) {
    const std::string svg =
        framed<TSvgWriter>({{TArcMm{{10, 10}, 10, Pi / 2, -Pi / 2}}}).document();
    EXPECT_NE(svg.find("M2 2 A10 10 0 0 1 12 12"), std::string::npos) << svg;
}

TEST(SvgWriter, EachRoleIsAnInkscapeLayerWithTheCutLinesOnTop) {
    TSvgWriter writer;
    writer.BeginPage(210, 297);
    // Drawn cut first, then a fold, a label and a mark: the file orders the layers itself.
    writer.Stroke({{TLineMm{{0, 5}, {10, 5}}}}, cutPen());
    TPenMm fold = cutPen();
    fold.role = TRole::Fold;
    fold.dashMm = {2, 1};
    writer.Stroke({{TLineMm{{0, 0}, {10, 0}}}}, fold);
    TTextMm label;
    label.text = "A1";
    writer.Text(label);
    writer.Fill({{TLineMm{{0, 0}, {5, 0}}, TLineMm{{5, 0}, {5, 5}}}}, 0xDCEBF7, TRole::Mark);
    writer.EndPage();
    const std::string svg = writer.document();
    EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 210 297\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""),
              std::string::npos)
        << svg;
    // Marks at the bottom, then folds and labels, the cut lines last; nothing outside a layer.
    std::size_t previous = 0;
    for (const char* layer : {"mark\" inkscape:groupmode=\"layer\" inkscape:label=\"MARK\"",
                              "fold\" inkscape:groupmode=\"layer\" inkscape:label=\"FOLD\"",
                              "label\" inkscape:groupmode=\"layer\" inkscape:label=\"LABEL\"",
                              "cut\" inkscape:groupmode=\"layer\" inkscape:label=\"CUT\""}) {
        const std::size_t at = svg.find("<g id=\"" + std::string(layer) + ">\n");
        ASSERT_NE(at, std::string::npos) << layer << "\n" << svg;
        EXPECT_LT(previous, at) << layer;
        previous = at;
    }
    EXPECT_EQ(svg.find("<g id=\"guide\""), std::string::npos) << "no empty layers";
    EXPECT_GT(svg.find("d=\"M0 5 L10 5\""), previous) << svg;
    EXPECT_NE(svg.find("stroke-dasharray=\"2 1\" d=\"M0 0 L10 0\""), std::string::npos) << svg;
    std::size_t opened = 0, closed = 0;
    for (std::size_t at = svg.find("<g "); at != std::string::npos; at = svg.find("<g ", at + 1)) {
        ++opened;
    }
    for (std::size_t at = svg.find("</g>"); at != std::string::npos;
         at = svg.find("</g>", at + 1)) {
        ++closed;
    }
    EXPECT_EQ(opened, 4u);
    EXPECT_EQ(closed, 4u);
    // Between the layers there is nothing but the next layer.
    EXPECT_NE(svg.find("</g>\n<g id=\"fold\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("\"0 0 210 297\">\n<g id=\"mark\""), std::string::npos) << svg;
}

TEST(SvgWriter, NumbersUseAPointWhateverTheLocale) {
    // A comma locale, as a desktop application runs under once Qt has called setlocale.
    const char* name = std::getenv("CLUBDECO_TEST_LOCALE");
    if (!std::setlocale(LC_ALL, name ? name : "de_DE.UTF-8")) {
        GTEST_SKIP() << "no comma locale on this machine";
    }
    const std::string svg = framed<TSvgWriter>({{TLineMm{{0.25, -0.75}, {-1.25, 0.5}}}}).document();
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(svg.find("M3.5 2 L2 3.25"), std::string::npos) << svg;
}

TEST(DxfWriter, MirrorsYIntoPositiveCoordinatesAndKeepsArcsCounterClockwise) {
    const std::string dxf = quarterAndLine<TDxfWriter>().document();
    // The frame is x 18…32, y 18…47.5 on the page: its lower-left corner is CAD's origin. The
    // page's quarter from the right to the top about (20, 30) is CAD's 0° to 90° about
    // (2, 17.5).
    EXPECT_NE(dxf.find("0\nARC\n8\nCUT\n10\n2\n20\n17.5\n30\n0\n40\n10\n50\n0\n51\n90\n"),
              std::string::npos)
        << dxf;
    EXPECT_NE(dxf.find("0\nLINE\n8\nCUT\n10\n12\n20\n17.5\n30\n0\n11\n12\n21\n2\n31\n0\n"),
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

TEST(DxfWriter, AWholeCircleIsACircle) {
    const std::string dxf =
        framed<TDxfWriter>({{TArcMm{{10, 10}, 3, 1, 2 * Pi}, TArcMm{{20, 10}, 3, 0, -2 * Pi}}})
            .document();
    // Frame x 5…25, y 5…15 on the page: the centres are CAD's (5, 5) and (15, 5).
    EXPECT_NE(dxf.find("0\nCIRCLE\n8\nCUT\n10\n5\n20\n5\n30\n0\n40\n3\n"), std::string::npos)
        << dxf;
    EXPECT_NE(dxf.find("0\nCIRCLE\n8\nCUT\n10\n15\n20\n5\n30\n0\n40\n3\n"), std::string::npos)
        << dxf;
    EXPECT_EQ(dxf.find("ARC"), std::string::npos) << dxf;
}

// The group code and value pairs of a DXF document.
std::vector<std::pair<int, std::string>> groups(const std::string& dxf) {
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in(dxf);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        out.emplace_back(std::stoi(code), value);
    }
    return out;
}

// Every role's layer is defined with its colour and line type, the dashed line type too, and
// every entity lies on a defined layer.
TEST(DxfWriter, LayersAndLineTypesAreDefinedForEveryEntity) {
    TDxfWriter writer(TVectorFile::Frame::Drawing);
    writer.BeginPage(0, 0);
    for (const TRole role : {TRole::Cut, TRole::Fold, TRole::Guide, TRole::Mark, TRole::Label}) {
        TPenMm pen = cutPen();
        pen.role = role;
        writer.Stroke({{TLineMm{{0, 0}, {10, 0}}}}, pen);
    }
    TTextMm text;
    text.text = "A1";
    writer.Text(text);
    writer.Fill({{TLineMm{{0, 0}, {5, 0}}, TLineMm{{5, 0}, {5, 5}}}}, 0xDCEBF7, TRole::Mark);
    writer.EndPage();
    const auto g = groups(writer.document());
    std::map<std::string, std::pair<int, std::string>> layers; // colour, line type
    std::set<std::string> lineTypes;
    std::vector<std::string> used;
    std::string table;
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i] == std::pair<int, std::string>{2, "LTYPE"} ||
            g[i] == std::pair<int, std::string>{2, "LAYER"}) {
            table = g[i].second;
        }
        if (g[i].first != 0) {
            continue;
        }
        std::map<int, std::string> fields;
        for (std::size_t k = i + 1; k < g.size() && g[k].first != 0; ++k) {
            fields[g[k].first] = g[k].second;
        }
        if (g[i].second == "LTYPE") {
            lineTypes.insert(fields[2]);
        } else if (g[i].second == "LAYER") {
            layers[fields[2]] = {std::stoi(fields[62]), fields[6]};
        } else if (fields.contains(8)) {
            used.push_back(fields[8]);
        }
    }
    using L = std::pair<int, std::string>;
    EXPECT_EQ(layers, (std::map<std::string, L>{{"CUT", L{7, "CONTINUOUS"}},
                                                {"FOLD", L{30, "DASHED"}},
                                                {"GUIDE", L{3, "DASHED"}},
                                                {"MARK", L{5, "CONTINUOUS"}},
                                                {"LABEL", L{5, "CONTINUOUS"}}}));
    EXPECT_EQ(lineTypes, (std::set<std::string>{"CONTINUOUS", "DASHED"}));
    // The strokes, the text, the fill's two sides.
    EXPECT_EQ(used, (std::vector<std::string>{"CUT", "FOLD", "GUIDE", "MARK", "LABEL", "LABEL",
                                              "MARK", "MARK"}));
}

// Both formats refuse a drawing beyond the range their readers take.
TEST(VectorWriter, RefusesCoordinatesOutOfRange) {
    const TPathMm far{{TLineMm{{0, 0}, {0, 3e5}}}};
    EXPECT_THROW(framed<TSvgWriter>(far).document(), TFailure);
    EXPECT_THROW(framed<TDxfWriter>(far).document(), TFailure);
}

// A near cylinder's apex lies hundreds of metres from its outline: the file holds the drawing
// in its own frame, only the arcs' radius is large.
TEST(VectorWriter, FarFromThePagesOriginIsWrittenInTheDrawingsFrame) {
    const double radius = 364000;
    const TPathMm far{
        {TArcMm{{0, -radius}, radius, -Pi / 2 - 1e-4, 2e-4}, TLineMm{{0, 0}, {0, 100}}}};
    const std::string svg = framed<TSvgWriter>(far).document();
    EXPECT_NE(svg.find("viewBox=\"0 0 76.8"), std::string::npos) << svg;
    EXPECT_NE(svg.find("A364000 364000 0 0 0"), std::string::npos) << svg;
    const std::string dxf = framed<TDxfWriter>(far).document();
    EXPECT_NE(dxf.find("\n40\n364000\n"), std::string::npos) << dxf;
    try {
        framed<TSvgWriter>({{TLineMm{{0, 0}, {3e5, 0}}}}).document();
        FAIL();
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), "The drawing is too large to write: a vector file holds at "
                                     "most 214.7 m across and down");
    }
    // So far out that moving it into its own frame would lose its shape (a shift of 10¹² mm).
    try {
        framed<TSvgWriter>({{TLineMm{{0, 1e12}, {100, 1e12 + 1}}}}).document();
        FAIL();
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), "The drawing is too large to write: it lies more than "
                                     "1000 km from its page's origin");
    }
}

// Texts from outside (a club's name in a label) in each format's own terms: one DXF value a
// line in ASCII, SVG character data that is XML.
struct TTextCase {
    const char* name;
    std::string text;
    std::string dxf; ///< the TEXT's value
    std::string svg; ///< the element's content
};

class WriterText : public testing::TestWithParam<TTextCase> {};

const TTextCase TextCases[] = {
    {"Plain", "body 2", "body 2", "body 2"},
    {"InjectedEntity", "a\n0\nLINE\n8\n0\n10\n0", "a 0 LINE 8 0 10 0", "a 0 LINE 8 0 10 0"},
    {"CarriageReturn", "a\r\nb", "a  b", "a  b"},
    {"ControlCharacters", std::string("a\x01\x1b[2J\x7f", 7) + std::string(1, '\0') + "b",
     "a  [2J  b", "a  [2J  b"},
    {"C1Control",
     "a\xC2\x9B"
     "b",
     "a b", "a b"},
    {"Markup", "<g> & \"q\"", "<g> & \"q\"", "&lt;g&gt; &amp; &quot;q&quot;"},
    {"NonAscii", "Jongl\xC3\xA9 \xE2\x98\x83", "Jongl\\U+00E9 \\U+2603",
     "Jongl\xC3\xA9 \xE2\x98\x83"},
    {"Backslash", "a\\U+0041", "a\\U+005CU+0041", "a\\U+0041"},
    {"BeyondTheBmp", "\xF0\x9F\x8E\xAA", "\\U+FFFD", "\xF0\x9F\x8E\xAA"},
    {"BrokenUtf8", "a\xFF\xC3", "a\\U+FFFD\\U+FFFD", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"NotXmlCharacters", "a\xEF\xBF\xBE\xEF\xBF\xBF", "a\\U+FFFE\\U+FFFF",
     "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    // Two percent signs start a DXF control code: the first is written as its code point.
    {"PercentCodes", "%%c %%u%%o %%065 100%%% 50 %",
     "\\U+0025%c \\U+0025%u\\U+0025%o \\U+0025%065 100\\U+0025\\U+0025% 50 %",
     "%%c %%u%%o %%065 100%%% 50 %"},
};

template <typename Writer> std::string withText(const std::string& text) {
    Writer writer(TVectorFile::Frame::Drawing);
    writer.BeginPage(0, 0);
    TTextMm label;
    label.at = {10, 10};
    label.heightMm = 3;
    label.text = text;
    writer.Text(label);
    writer.EndPage();
    return writer.document();
}

TEST_P(WriterText, IsEncodedForTheFormat) {
    const TTextCase& c = GetParam();
    const std::string dxf = withText<TDxfWriter>(c.text);
    EXPECT_NE(dxf.find("\n1\n" + c.dxf + "\n"), std::string::npos) << dxf;
    EXPECT_EQ(std::count(dxf.begin(), dxf.end(), '\n') % 2, 0) << "groups of two lines";
    EXPECT_EQ(dxf.find("\n0\nLINE\n"), std::string::npos) << "no entity but the TEXT";
    for (const char byte : dxf) {
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F)) << static_cast<int>(byte);
    }
    const std::string svg = withText<TSvgWriter>(c.text);
    EXPECT_NE(svg.find(">" + c.svg + "</text>"), std::string::npos) << svg;
    for (const char byte : svg) {
        EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20)
            << static_cast<int>(byte);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WriterText, testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
