#include "cli/json.h"

#include "core/decimal_text.h"

#include <cmath>

namespace clubdeco::cli {

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) {
        return "null"; // JSON has no infinities; the record never holds one
    }
    std::string out = ShortestText(value);
    if (out.find_first_of(".e") == std::string::npos) {
        out += ".0";
    }
    return out;
}

TJsonArray& TJsonArray::add(std::string json) {
    body_ += (body_.empty() ? "" : ",") + std::move(json);
    return *this;
}

namespace {

// A key of printable ASCII without quote or backslash reads as it is: the program's own keys.
bool plainKey(std::string_view key) {
    for (char c : key) {
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

} // namespace

TJsonObject& TJsonObject::add(std::string_view key, std::string json) {
    body_.reserve(body_.size() + key.size() + json.size() + 4);
    if (!body_.empty()) {
        body_ += ',';
    }
    if (plainKey(key)) {
        body_ += '"';
        body_ += key;
        body_ += '"';
    } else {
        body_ += JsonString(key);
    }
    body_ += ':';
    body_ += json;
    return *this;
}

} // namespace clubdeco::cli
