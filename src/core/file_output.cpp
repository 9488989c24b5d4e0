// Writing the files we export: C-locale decimals.
#include "core/file_output.h"

#include "core/failure.h"

#include <charconv>

namespace clubdeco {

std::string FormatDecimal(double value, int decimals) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc{}) {
        throw TFailure("A coordinate is too large to write");
    }
    std::string text(buffer, end);
    // Without a point the zeros count: with decimals at 0, 100 stays 100. Otherwise 2.500000
    // becomes 2.5, and 3.000000 loses its point as well.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // Reached by small negatives: -0.0000001 prints as -0.000000 at six decimals.
    if (text == "-0") {
        text = "0";
    }
    return text;
}

} // namespace clubdeco
