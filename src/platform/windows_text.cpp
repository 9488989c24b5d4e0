// UTF-8 ↔ UTF-16 and error texts through the Win32 API.
#include "platform/windows_text.h"

#include <windows.h>

namespace clubdeco::windows {

namespace {

// The API is called twice: without a buffer it only reports the length in UTF-16 units, then it
// fills `wide`. `flags` decides whether malformed UTF-8 fails the first call or is replaced.
bool convert(std::string_view text, DWORD flags, std::wstring& wide) {
    wide.clear();
    // MultiByteToWideChar reports a length of 0 as an error, so empty text has to succeed before
    // the call.
    if (text.empty()) {
        return true;
    }
    const int size = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, flags, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_UTF8, flags, text.data(), size, wide.data(), length);
    return true;
}

} // namespace

bool WideFromUtf8(std::string_view text, std::wstring& wide) {
    return convert(text, MB_ERR_INVALID_CHARS, wide);
}

std::wstring WideFromUtf8Lenient(std::string_view text) {
    std::wstring wide;
    convert(text, 0, wide);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string ErrorText(unsigned long error) {
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a pointer to memory of its own here,
    // hence the cast of the pointer's address below.
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) {
        return "system error " + std::to_string(error);
    }
    std::wstring_view message(buffer, length);
    // "Access is denied.\r\n" loses its line feed, carriage return and period in turn and becomes
    // "Access is denied".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.remove_suffix(1);
    }
    // `message` only points into the system's buffer, so it is converted before LocalFree releases
    // that.
    std::string text = Utf8FromWide(message);
    ::LocalFree(buffer);
    return text;
}

} // namespace clubdeco::windows
