// The decimal separator of the user's regional settings, read from the operating system.
#pragma once

#include <string>

namespace clubdeco {

/// The decimal separator of the user's regional settings at the moment of the call, as the
/// system gives it (UTF-8): on POSIX systems the C library's LC_NUMERIC (LC_ALL, LC_NUMERIC,
/// LANG), on Windows the user's Region setting. "." when the settings cannot be read.
std::string SystemDecimalSeparator();

} // namespace clubdeco
