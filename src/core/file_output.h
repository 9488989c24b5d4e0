// Writing the files we export: numbers in C-locale decimals and files that appear whole or
// not at all.
#pragma once

#include <string>

namespace clubdeco {

/// A number in plain decimal notation with "." whatever the locale: at most `decimals`
/// digits after the point, trailing zeros dropped, never "-0".
std::string FormatDecimal(double value, int decimals = 6);

/// Writes `text` to a new file beside `path` and renames it over `path`, so that a failure at
/// any point leaves no partial file and any earlier file untouched. Throws TFailure with the
/// path and the system's reason.
void WriteFileReplacing(const std::string& path, const std::string& text);

} // namespace clubdeco
