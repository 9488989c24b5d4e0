// The extended-precision type in which every formula of the pattern is evaluated.
#pragma once

#include <limits>

namespace clubdeco {

/// 80-bit x87 extended precision: the 64-bit significand the formulas are written for.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "clubdeco needs long double with a 64-bit significand (x86-64 GCC or Clang)");

/// π rounded to the extended type.
inline constexpr Extended Pi = 3.141592653589793238462643383279502884L;

} // namespace clubdeco
