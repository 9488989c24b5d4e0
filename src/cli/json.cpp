/*
 * Builds JSON text by appending to strings. Arrays and objects keep only their body, without the
 * outer brackets, which go on when the text is taken or when the value is nested in an object. A
 * value passed as a string goes in as it stands, so callers hand over finished JSON; only keys are
 * quoted here.
 */
#include "cli/json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace clubdeco::cli {

std::string JsonNumber(double value) {
    std::string out;
    AppendJsonNumber(out, value);
    return out;
}

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null"; // JSON has no infinities; the record never holds one
        return;
    }
    // ShortestText's digits, written in place: the shortest round-trip text of any double
    // takes at most 24 characters.
    std::array<char, 32> buffer{};
    // to_chars writes no terminating zero, so the length comes from `end`.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string_view digits =
        error == std::errc{}
            ? std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()))
            : std::string_view("?");
    out += digits;
    // 4 comes out as "4" and gets ".0"; "1e+300" has its exponent and stays.
    if (digits.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

TJsonArray& TJsonArray::add(std::string json) {
    // An empty body marks the first element, which takes no comma.
    if (!body_.empty()) {
        body_ += ',';
    }
    body_ += json;
    return *this;
}

void TJsonObject::addKey(std::string_view key) {
    if (!body_.empty()) {
        body_ += ',';
    }
    AppendJsonString(body_, key);
    body_ += ':';
}

TJsonObject& TJsonObject::add(std::string_view key, std::string json) {
    addKey(key);
    body_ += json;
    return *this;
}

TJsonObject& TJsonObject::add(std::string_view key, const TJsonObject& value) {
    addKey(key);
    body_ += '{';
    body_ += value.body_;
    body_ += '}';
    return *this;
}

TJsonObject& TJsonObject::add(std::string_view key, const TJsonArray& value) {
    addKey(key);
    body_ += '[';
    body_ += value.body_;
    body_ += ']';
    return *this;
}

} // namespace clubdeco::cli
