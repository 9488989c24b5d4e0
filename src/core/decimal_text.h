// Decimal text with "." whatever the locale, for files, messages and labels, and lengths read
// from the command line's options.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace clubdeco {

/// `value` with exactly `decimals` digits after the point, rounded to nearest ("200.0",
/// "0.99404"). A number of more than 15 digits before the point is written as its shortest
/// text with an exponent ("1e+308"), never cut or left as stale bytes; infinities and NaN as
/// "inf", "-inf" and "nan".
std::string FixedText(double value, int decimals);

/// `value` with at most `decimals` digits after the point, trailing zeros dropped, never "-0"
/// ("150.6625", "105"), as the SVG and DXF files write coordinates. Throws TFailure "A
/// coordinate is too large to write" for a number too long for plain digits.
std::string TrimmedText(double value, int decimals = 6);

/// The shortest text that reads back as exactly `value` ("4.385", "1e+308").
std::string ShortestText(double value);

/// Reads a length of millimetres as an option gives it: a plain number with "." or the
/// entries' decimal separator `separator` ("7.5" and, with ",", "7,5"), an optional
/// exponent, nothing else. Nullopt when the text is not such a number or is not finite.
std::optional<double> ReadMillimetres(std::string_view text, std::string_view separator);

} // namespace clubdeco
