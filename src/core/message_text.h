// Texts from outside (entries, names, lines of input) as a message shows them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace clubdeco {

/// The longest quoted text a message shows whole, in characters.
inline constexpr std::size_t MessageTextLength = 80;

/// `text` fit to stand in a one-line message: every control character but tab (C0, DEL and
/// C1, NUL included) written as "\u001B", so that nothing reaches a terminal as a command
/// and nothing cuts the message short; a text longer than `most` characters is cut after its
/// first ones, on a character's boundary, and ends in "…". A byte that starts no UTF-8
/// character is kept as it came.
std::string MessageText(std::string_view text, std::size_t most = MessageTextLength);

/// A whole message fit for a terminal: every control character but tab and line break
/// written as "\u001B", as MessageText writes them, and nothing cut. The command line writes
/// each message through it, so that a file name or an option's value quoted whole cannot
/// send a terminal a command either.
std::string TerminalText(std::string_view text);

/// The length in bytes of the UTF-8 character starting at text[i], when text[i] starts a
/// well-formed one (U+0000 to U+10FFFF, no surrogate, no overlong form); 0 otherwise.
std::size_t Utf8Length(std::string_view text, std::size_t i);

/// The code point of the well-formed UTF-8 character of `length` bytes at text[i].
char32_t Utf8CodePoint(std::string_view text, std::size_t i, std::size_t length);

/// Whether `code` is a control character: U+0000-U+001F, U+007F or U+0080-U+009F.
constexpr bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace clubdeco
