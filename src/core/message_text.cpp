/*
 * Checks and decodes UTF-8, and rewrites text so that control characters show as visible escapes.
 * Both text functions run through visibleText, which asks Utf8Length for each character's size
 * before Utf8CodePoint decodes it. That order matters, because the decoder checks nothing itself.
 */
#include "core/message_text.h"

#include <array>

namespace clubdeco {

// The caller keeps i below text.size(): the lead byte is read before any check.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const char32_t code = Utf8CodePoint(text, i, length);
    // Indexed by length. The bytes C0 80 decode to 0, below the 0x80 that two bytes require, so
    // they are refused as overlong.
    constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Needs a length from Utf8Length other than 0. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
char32_t Utf8CodePoint(std::string_view text, std::size_t i, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    constexpr std::array<unsigned char, 5> leadBits{0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = lead & leadBits[length];
    for (std::size_t k = 1; k < length; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    return code;
}

namespace {

std::string visibleText(std::string_view text, std::size_t most, bool keepLineBreaks) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Tested only while input remains, so a text of exactly `most` characters gets no
        // ellipsis.
        if (characters == most) {
            out += "…";
            break;
        }
        const std::size_t length = Utf8Length(text, i);
        const char32_t code = length == 0 ? 0 : Utf8CodePoint(text, i, length);
        if (length == 0) {
            out += text[i]; // a byte that starts no character, as it came
        } else if (IsControl(code) && code != '\t' && !(keepLineBreaks && code == '\n')) {
            constexpr char digits[] = "0123456789ABCDEF";
            // Two digits are enough, as IsControl accepts nothing above 0x9F.
            out += "\\u00";
            out += digits[(code >> 4) & 0xF];
            out += digits[code & 0xF];
        } else {
            out.append(text.substr(i, length));
        }
        i += length == 0 ? 1 : length;
        ++characters;
    }
    return out;
}

} // namespace

std::string MessageText(std::string_view text, std::size_t most) {
    return visibleText(text, most, false);
}

std::string TerminalText(std::string_view text) {
    // A text has no more characters than bytes, so this limit never cuts.
    return visibleText(text, text.size(), true);
}

} // namespace clubdeco
