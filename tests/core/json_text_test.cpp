#include "core/json_text.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace clubdeco {
namespace {

struct TJsonStringCase {
    const char* name;
    std::string_view text;
    std::string_view json;
};

// Plain printable ASCII is written as it is; everything else goes through the escaping and
// the UTF-8 repair, including the bytes just outside the plain range.
constexpr TJsonStringCase JsonStringCases[] = {
    {"empty", "", R"("")"},
    {"plain", "Dist 6.66666666666667 m", R"("Dist 6.66666666666667 m")"},
    {"space and tilde, the plain range's ends", " ~", R"(" ~")"},
    {"quote", "2\"5", R"("2\"5")"},
    {"backslash", "2\\5", R"("2\\5")"},
    {"named escapes", "a\nb\rc\td", R"("a\nb\rc\td")"},
    {"other controls", std::string_view("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
    {"delete passes", "a\x7f", "\"a\x7f\""},
    {"two-byte UTF-8",
     "6\xC3\xA9"
     "66",
     "\"6\xC3\xA9"
     "66\""},
    {"four-byte UTF-8", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
    {"stray continuation byte", "2\x80.5", "\"2\xEF\xBF\xBD.5\""},
    {"character cut short", "\xC3", "\"\xEF\xBF\xBD\""},
    {"ill-formed next to an escape", "\xFF\"", "\"\xEF\xBF\xBD\\\"\""},
};

TEST(JsonString, EscapesAndRepairs) {
    for (const TJsonStringCase& c : JsonStringCases) {
        EXPECT_EQ(JsonString(c.text), c.json) << c.name;
    }
}

// Appending writes the same literal after what the text holds, and keeps that.
TEST(AppendJsonString, AppendsTheSameLiteral) {
    for (const TJsonStringCase& c : JsonStringCases) {
        std::string out = "{\"k\":";
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, "{\"k\":" + std::string(c.json)) << c.name;
    }
}

} // namespace
} // namespace clubdeco
