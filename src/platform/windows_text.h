// Text at the Windows API's edge: UTF-8 inside the program, UTF-16 for Windows, and the
// system's own words for an error code. Windows builds only.
#pragma once

#include <string>
#include <string_view>

namespace clubdeco::windows {

/// `text` (UTF-8) as UTF-16. Returns false, leaving `wide` empty, when `text` is not UTF-8.
bool WideFromUtf8(std::string_view text, std::wstring& wide);

/// `text` as UTF-16, bytes that are not UTF-8 shown as U+FFFD.
std::wstring WideFromUtf8Lenient(std::string_view text);

/// `text` (UTF-16) as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

/// The system's message for a Win32 error code (GetLastError), without a final period or line
/// break.
std::string ErrorText(unsigned long error);

} // namespace clubdeco::windows
