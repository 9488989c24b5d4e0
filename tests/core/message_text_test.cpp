// Texts from outside as messages show them: nothing a terminal takes as a command, nothing
// that cuts the message short, and a one-line quote cut on a character's boundary.
#include "core/message_text.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace clubdeco {
namespace {

using namespace std::string_literals;

struct TTextCase {
    const char* name;
    std::string text;
    std::string quoted;   ///< MessageText, 80 characters at most
    std::string terminal; ///< TerminalText
};
void PrintTo(const TTextCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageTextTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(MessageTextTest, WritesControlCharactersVisibly) {
    const TTextCase& c = GetParam();
    EXPECT_EQ(MessageText(c.text), c.quoted);
    EXPECT_EQ(TerminalText(c.text), c.terminal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageTextTest,
    ::testing::Values(
        TTextCase{"plain", "a4 paper", "a4 paper", "a4 paper"},
        TTextCase{"escape sequences", "\x1b]0;pwned\x07\x1b[2J", "\\u001B]0;pwned\\u0007\\u001B[2J",
                  "\\u001B]0;pwned\\u0007\\u001B[2J"},
        TTextCase{"NUL within", "4\0x"s, "4\\u0000x", "4\\u0000x"},
        // A message's own lines stay lines; a quote is one line.
        TTextCase{"line break and tab", "a\nb\tc", "a\\u000Ab\tc", "a\nb\tc"},
        TTextCase{"carriage return", "a\rb", "a\\u000Db", "a\\u000Db"},
        TTextCase{"DEL and C1 CSI", "a\x7f\u009b2J", "a\\u007F\\u009B2J", "a\\u007F\\u009B2J"},
        TTextCase{"non-ASCII kept", "Keulé ☃", "Keulé ☃", "Keulé ☃"},
        // The quote is cut after 80 characters, not bytes; the whole message never is.
        TTextCase{"long quote", std::string(79, 'x') + "éé" + std::string(100, 'y'),
                  std::string(79, 'x') + "é…",
                  std::string(79, 'x') + "éé" + std::string(100, 'y')}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

} // namespace
} // namespace clubdeco
