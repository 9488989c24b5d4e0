// The decimal separator of the user's regional settings, for the window and the command line
// alike.
#pragma once

#include <string>

namespace clubdeco {

/// The separator of the locale's numbers as the C library reads it for LC_NUMERIC (LC_ALL,
/// LC_NUMERIC, LANG, at the moment of the call); "." when the locale cannot be loaded. The
/// caller checks that it is one character (SetDecimalSeparator refuses anything else).
std::string SystemDecimalSeparator();

} // namespace clubdeco
