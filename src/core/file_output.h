// Writing the files we export: numbers in C-locale decimals, and files that appear whole or not
// at all (WriteFileReplacing, WriteOutput: the platform library).
#pragma once

#include "platform/file_output.h"

#include <string>

namespace clubdeco {

/// A number in plain decimal notation with "." whatever the locale: at most `decimals`
/// digits after the point, trailing zeros dropped, never "-0".
std::string FormatDecimal(double value, int decimals = 6);


} // namespace clubdeco
