// JSON text for strings: valid UTF-8, escaped, for every writer of JSON in the program.
#include "core/json_text.h"

namespace clubdeco {

namespace {

// The first character of `text`: its length in bytes and whether it is well-formed. An
// ill-formed one spans its maximal subpart, the longest start of a well-formed sequence (a
// stray continuation byte, an overlong form, a surrogate, a code point beyond U+10FFFF or a
// character cut short stop it), so that each is replaced by one U+FFFD as Unicode recommends.
struct TCharacter {
    std::size_t length;
    bool valid;
};

TCharacter firstCharacter(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {1, true};
    }
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte, narrowed where forms are banned
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // overlong
        high = lead == 0xED ? 0x9F : 0xBF; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;  // overlong
        high = lead == 0xF4 ? 0x8F : 0xBF; // beyond U+10FFFF
    } else {
        return {1, false};
    }
    std::size_t taken = 1;
    while (taken < length && taken < text.size()) {
        const bool fits = taken == 1 ? byte(1) >= low && byte(1) <= high
                                     : byte(taken) >= 0x80 && byte(taken) <= 0xBF;
        if (!fits) {
            break;
        }
        ++taken;
    }
    return {taken, taken == length};
}

} // namespace

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const TCharacter c = firstCharacter(text);
        if (c.valid) {
            out.append(text.substr(0, c.length));
        } else {
            out += "\xEF\xBF\xBD"; // U+FFFD REPLACEMENT CHARACTER
        }
        text.remove_prefix(c.length);
    }
    return out;
}

namespace {

// Printable ASCII without quote or backslash: valid UTF-8 that JSON takes as it is, as the
// program's numbers, keys and most entries are.
bool plainText(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view raw) {
    if (plainText(raw)) {
        out += '"';
        out += raw;
        out += '"';
        return;
    }
    // JSON is UTF-8: an entry the user typed in another encoding shows as U+FFFD.
    const std::string valid = ValidUtf8(raw);
    const std::string_view text = valid;
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr std::string_view hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c; // UTF-8 passes through unchanged
            }
        }
    }
    out += '"';
}

std::string JsonString(std::string_view raw) {
    std::string out;
    AppendJsonString(out, raw);
    return out;
}

} // namespace clubdeco
