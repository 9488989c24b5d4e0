// Output files on Windows (run under Wine in CI): replaced whole through a temporary file
// beside them, names in UTF-8, and targets that are no regular file refused untouched.
#include "platform/file_output.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace clubdeco {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder of its own for each test, removed afterwards.
class FileOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / (std::string("clubdeco-") + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The UTF-8 name WriteFileReplacing takes for `name` in the folder.
    std::string utf8(const fs::path& name) const {
        const std::u8string text = (folder_ / name).u8string();
        return {text.begin(), text.end()};
    }
    // Everything in the folder but `except`: what a write left behind.
    std::vector<std::string> leftovers(const fs::path& except) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename() != except) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    fs::path folder_;
};

TEST_F(FileOutputTest, NewAndReplacedFilesGetExactlyTheBytes) {
    // Line ends stay "\n": files are written in binary, as on every other system.
    const std::string first = "first\nline\n";
    const std::string second = std::string("second\r\n\0bytes", 15);
    WriteFileReplacing(utf8("out.svg"), first);
    EXPECT_EQ(readBytes(folder_ / "out.svg"), first);
    WriteFileReplacing(utf8("out.svg"), second);
    EXPECT_EQ(readBytes(folder_ / "out.svg"), second);
    EXPECT_TRUE(leftovers("out.svg").empty());
}

TEST_F(FileOutputTest, NamesAreUtf8) {
    const fs::path name = u8"décor ٫ 飾り.dxf";
    WriteFileReplacing(utf8(name), "0\nEOF\n");
    EXPECT_EQ(readBytes(folder_ / name), "0\nEOF\n");
    EXPECT_TRUE(leftovers(name).empty());
}

TEST_F(FileOutputTest, RefusesWhatIsNoRegularFileAndLeavesItAlone) {
    fs::create_directory(folder_ / "folder");
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {utf8("folder"), "it is a directory, not a regular file"},
        {utf8("folder") + "\\", "it is a directory, not a regular file"},
        {"NUL", "it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            WriteFileReplacing(c.path, "text");
            ADD_FAILURE() << "written";
        } catch (const TOutputFailure& failure) {
            EXPECT_EQ(std::string(failure.what()), "Cannot write '" + c.path + "': " + c.message);
        }
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "folder"));
    EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
    EXPECT_EQ(leftovers("folder"), std::vector<std::string>{});
}

TEST_F(FileOutputTest, FailuresNameThePathAndKeepNothing) {
    const std::string cases[] = {
        utf8("missing\\out.svg"), // a folder that is not there
        utf8("bad") + "\xff.svg", // not UTF-8
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        try {
            WriteFileReplacing(path, "text");
            ADD_FAILURE() << "written";
        } catch (const TOutputFailure& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind("Cannot write '" + path + "': ", 0), 0u)
                << failure.what();
        }
    }
    EXPECT_TRUE(leftovers("").empty());
}

} // namespace
} // namespace clubdeco
