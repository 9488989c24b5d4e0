// A small JSON writer for the command line's machine-readable output.
#pragma once

#include <string>
#include <string_view>

namespace clubdeco::cli {

/// `text` with every ill-formed UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

/// `text` as a JSON string literal, quotes included; always valid UTF-8 (see ValidUtf8).
std::string JsonString(std::string_view text);

/// The shortest text that reads back as exactly `value`; always with a fraction or exponent
/// (4.0, -0.0, 1e+300) so that a reader takes it as a floating-point number.
std::string JsonNumber(double value);

} // namespace clubdeco::cli
