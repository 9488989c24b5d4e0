// JSON text for strings: valid UTF-8, escaped, for every writer of JSON in the program.
#pragma once

#include <string>
#include <string_view>

namespace clubdeco {

/// `text` with every ill-formed UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

/// `text` as a JSON string literal, quotes included; always valid UTF-8 (see ValidUtf8).
std::string JsonString(std::string_view text);

/// Appends JsonString(text) to `out`.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace clubdeco
