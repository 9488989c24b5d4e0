// The decimal separator of the user's regional settings on Windows (Control Panel, Region),
// read fresh at each call.
#include "platform/decimal_separator.h"
#include "platform/windows_text.h"

#include <iterator>
#include <windows.h>

namespace clubdeco {

std::string SystemDecimalSeparator() {
    // LOCALE_SDECIMAL holds at most three characters and the terminator.
    wchar_t buffer[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer,
                                         static_cast<int>(std::size(buffer)));
    if (length <= 1) {
        return ".";
    }
    return windows::Utf8FromWide(std::wstring_view(buffer, static_cast<std::size_t>(length - 1)));
}

} // namespace clubdeco
