// Rounding to 18 digits exactly: in 128-bit integers for the magnitudes lengths have, through
// the C library's conversion for the rest. Both round the exact binary value, ties to even.
#include "core/decimal_digits.h"

#include "core/failure.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace clubdeco {

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr std::uint64_t Smallest18 = 100000000000000000ULL; // 10^17
constexpr std::uint64_t Beyond18 = 1000000000000000000ULL;  // 10^18

// 5^k for k ≤ 27: each below 2^63, so a 64-bit significand times one fits 127 bits.
constexpr auto PowersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();
constexpr int LargestPower = static_cast<int>(PowersOfFive.size()) - 1;

// floor(numerator / divisor) rounded to nearest, ties to even.
UInt128 divideRounded(UInt128 numerator, UInt128 divisor) {
    const UInt128 quotient = numerator / divisor;
    const UInt128 remainder = numerator % divisor;
    const UInt128 rest = divisor - remainder; // compared instead of 2 × remainder: no overflow
    const bool up = remainder > rest || (remainder == rest && (quotient & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// m × 2^e × 10^s as numerator / divisor, or nothing when a part would not fit 128 bits (the
// quotient is then far outside 18 digits, which `tooLarge` tells).
struct TFraction {
    UInt128 numerator;
    UInt128 divisor;
};
std::optional<TFraction> scaled(std::uint64_t m, int e, int s, bool& tooLarge) {
    const int twos = e + s; // 10^s = 5^s × 2^s
    UInt128 numerator = m;
    UInt128 divisor = 1;
    if (s >= 0) {
        numerator *= PowersOfFive[static_cast<std::size_t>(s)];
    } else {
        divisor = PowersOfFive[static_cast<std::size_t>(-s)];
    }
    if (twos >= 0) {
        if (twos >= 64 || (numerator >> (127 - twos)) != 0) {
            tooLarge = true;
            return std::nullopt;
        }
        numerator <<= twos;
    } else {
        if (-twos >= 127 || (divisor >> (127 + twos)) != 0) {
            tooLarge = false;
            return std::nullopt;
        }
        divisor <<= -twos;
    }
    return TFraction{numerator, divisor};
}

std::optional<TDecimalDigits> roundExactly(Extended magnitude) {
    int binaryExponent = 0;
    const Extended fraction = std::frexp(magnitude, &binaryExponent); // in [0.5, 1)
    // The 64-bit significand as an integer: magnitude = m × 2^e exactly.
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int e = binaryExponent - 64;
    // magnitude ≥ 2^(binaryExponent − 1): a first guess of the decimal exponent, at most one
    // too small.
    int decimal = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int s = 17 - decimal;
        if (s < -LargestPower || s > LargestPower) {
            return std::nullopt;
        }
        bool tooLarge = false;
        const std::optional<TFraction> part = scaled(m, e, s, tooLarge);
        const UInt128 whole = part ? part->numerator / part->divisor : 0;
        if (part ? whole >= Beyond18 : tooLarge) {
            ++decimal;
            continue;
        }
        if (!part || whole < Smallest18) {
            --decimal;
            continue;
        }
        auto significand =
            static_cast<std::uint64_t>(divideRounded(part->numerator, part->divisor));
        if (significand == Beyond18) { // 99…9.5 rounds up to the next power of ten
            significand = Smallest18;
            ++decimal;
        }
        return TDecimalDigits{significand, decimal};
    }
    return std::nullopt;
}

} // namespace

TDecimalDigits RoundTo18Digits(Extended value) {
    if (!std::isfinite(value) || value == 0) {
        throw TFailure(messages::InvalidOperation);
    }
    const Extended magnitude = std::fabs(value);
    if (const std::optional<TDecimalDigits> exact = roundExactly(magnitude)) {
        return *exact;
    }
    return RoundTo18DigitsByLibrary(magnitude);
}

// The C library's text "d.ddddddddddddddddde±x", read back.
TDecimalDigits RoundTo18DigitsByLibrary(Extended value) {
    if (!std::isfinite(value) || value == 0) {
        throw TFailure(messages::InvalidOperation);
    }
    const Extended magnitude = std::fabs(value);
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                            std::chars_format::scientific, 17);
    if (error != std::errc{}) {
        throw TFailure(messages::InvalidOperation);
    }
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t exponentAt = text.find('e');
    TDecimalDigits digits{0, 0};
    for (std::size_t k = 0; k < exponentAt; ++k) {
        if (text[k] != '.') {
            digits.significand =
                digits.significand * 10 + static_cast<std::uint64_t>(text[k] - '0');
        }
    }
    std::from_chars(text.data() + exponentAt + 1 + (text[exponentAt + 1] == '+'),
                    text.data() + text.size(), digits.exponent);
    return digits;
}

} // namespace clubdeco
