// The default pattern exported as SVG and DXF, compared whole with the files under golden/:
// an extra or missing stroke, a moved point or a changed header shows as a difference.
#include "core/decoration.h"
#include "core/outline_export.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace clubdeco {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TGoldenCase {
    const char* file;
    void (*write)(const TDecoration&, const std::string&, const TOutputOptions&);
};

class GoldenTest : public ::testing::TestWithParam<TGoldenCase> {};

TEST_P(GoldenTest, DefaultPatternAsWritten) {
    TDecoration d{};
    ComputeInto(d, DefaultEntries("."), ".");
    const fs::path out = fs::temp_directory_path() /
                         ("clubdeco-golden-" + std::to_string(::getpid()) + "-" + GetParam().file);
    GetParam().write(d, out.string(), {});
    const std::string written = read(out);
    fs::remove(out);
    const fs::path golden = fs::path(CLUBDECO_GOLDEN_DIR) / GetParam().file;
    ASSERT_TRUE(fs::exists(golden)) << golden;
    EXPECT_EQ(written, read(golden)) << "written:\n" << written;
}

INSTANTIATE_TEST_SUITE_P(Export, GoldenTest,
                         ::testing::Values(TGoldenCase{"default.svg", &ExportSvg},
                                           TGoldenCase{"default.dxf", &ExportDxf}),
                         [](const auto& info) {
                             return std::string(info.param.file).substr(8); // svg, dxf
                         });

} // namespace
} // namespace clubdeco
