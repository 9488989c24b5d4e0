// Number text: reading the entries and writing the results in the user's decimal separator.
#pragma once

#include "core/extended.h"

#include <string>
#include <string_view>

namespace clubdeco {

/// Reads an entry: spaces, sign, digits with an optional separator, optional exponent,
/// spaces. Throws TFailure "'<text>' is not a valid floating point value" when refused.
Extended ReadNumber(std::string_view text);
/// The same with the given separator in place of the current one.
Extended ReadNumber(std::string_view text, std::string_view separator);

/// The general format with 15 significant digits ("11,0662460567823", "1E-5").
std::string FormatNumber(Extended value);

/// The decimal separator both conversions use: one character, UTF-8 encoded.
const std::string& DecimalSeparator();

/// Replaces the decimal separator. Throws TFailure unless `separator` is exactly one
/// UTF-8 character other than a digit.
void SetDecimalSeparator(std::string_view separator);

/// Whether `text` is exactly one well-formed UTF-8 character.
bool IsSingleCharacter(std::string_view text);

} // namespace clubdeco
