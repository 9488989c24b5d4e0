#include "core/decimal_text.h"

#include "core/failure.h"

#include <array>
#include <charconv>
#include <cmath>

namespace clubdeco {

namespace {

// Plain digits of a double take at most 309 before the point; with a few decimals they fit.
constexpr std::size_t PlainDigits = 400;

std::optional<std::string> plainText(double value, int decimals) {
    std::array<char, PlainDigits> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return std::string(buffer.data(), end);
}

} // namespace

std::string ShortestText(double value) {
    // The shortest round-trip text of any double takes at most 24 characters.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

std::string FixedText(double value, int decimals) {
    // Beyond 15 digits before the point the digits say nothing a reader can use.
    if (std::isfinite(value) && std::fabs(value) < 1e15) {
        if (const auto text = plainText(value, decimals)) {
            return *text;
        }
    }
    return ShortestText(value);
}

std::string TrimmedText(double value, int decimals) {
    auto plain = plainText(value, decimals);
    if (!plain) {
        throw TFailure("A coordinate is too large to write");
    }
    std::string text = std::move(*plain);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

std::optional<double> ReadMillimetres(std::string_view text, std::string_view separator) {
    std::string plain(text);
    // The entries' separator stands for the point; a text with both is no number.
    if (separator != "." && !separator.empty() && plain.find('.') == std::string::npos) {
        if (const auto at = plain.find(separator); at != std::string::npos) {
            plain.replace(at, separator.size(), ".");
        }
    }
    double value = 0;
    const char* first = plain.data();
    const char* last = first + plain.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (plain.empty() || error != std::errc{} || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace clubdeco
