#include "cli/json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace clubdeco::cli {

std::string JsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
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
    return out;
}

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) {
        return "null"; // JSON has no infinities; the record never holds one
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string out(buffer.data(), result.ptr);
    if (out.find_first_of(".e") == std::string::npos) {
        out += ".0";
    }
    return out;
}

TJsonArray& TJsonArray::add(std::string json) {
    body_ += (body_.empty() ? "" : ",") + std::move(json);
    return *this;
}

TJsonObject& TJsonObject::add(std::string_view key, std::string json) {
    body_ += (body_.empty() ? "" : ",") + JsonString(key) + ":" + std::move(json);
    return *this;
}

} // namespace clubdeco::cli
