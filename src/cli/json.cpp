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

TJsonObject& TJsonObject::add(std::string_view key, std::string json) {
    body_ += (body_.empty() ? "" : ",") + JsonString(key) + ":" + std::move(json);
    return *this;
}

} // namespace clubdeco::cli
