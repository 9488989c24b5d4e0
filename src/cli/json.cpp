#include "cli/json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace clubdeco::cli {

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
