// The first step of writing a number: its magnitude rounded to 18 significant decimal digits.
#pragma once

#include "core/extended.h"

#include <cstdint>

namespace clubdeco {

/// |value| ≈ significand × 10^(exponent − 17), with 10^17 ≤ significand < 10^18.
struct TDecimalDigits {
    std::uint64_t significand;
    int exponent;
    bool operator==(const TDecimalDigits&) const = default;
};

/// |value| rounded to 18 significant digits, to nearest with ties to even. `value` must be
/// finite and non-zero; otherwise throws TFailure (invalid operation).
TDecimalDigits RoundTo18Digits(Extended value);

/// The same through the C library's exact conversion (std::to_chars): RoundTo18Digits' way for
/// magnitudes far from lengths, and the reference it is tested against.
TDecimalDigits RoundTo18DigitsByLibrary(Extended value);

} // namespace clubdeco
