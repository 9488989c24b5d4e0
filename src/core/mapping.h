// Mappings from model centimetres to device pixels.
#pragma once

#include "core/decoration.h"
#include "core/extended.h"

#include <cstdint>

namespace clubdeco {

/// device = round(((v + Offset) + Shift) × Factor × Scale), each step at extended precision,
/// rounded to the nearest integer with ties to even. A result outside the signed 32-bit range
/// throws TFailure.
struct TMapping {
    Extended Offset = 0;
    Extended Shift = 0;
    Extended Factor = 1;
    Extended Scale = 1;

    std::int32_t operator()(double v) const;
};

/// 15 pixels per centimetre, origin at model (0, 0).
TMapping ScreenMapping();
/// ((10.5 − BigR) + v) × 10 × PixPerMmX of the given record.
TMapping PrintMappingX(const TDecoration& d);
/// ((v − BigR) + Shift) × 10 × PixPerMmY of the given record.
TMapping PrintMappingY(const TDecoration& d);

/// The mappings applied to one value, reading the module's record at the moment of the call.
std::int32_t ScreenCoord(double v);
std::int32_t PrintCoordX(double v);
std::int32_t PrintCoordY(double v);

/// Rounds to the nearest integer, ties to even; throws TFailure when the result does not fit
/// a signed 32-bit integer.
std::int32_t RoundToDevice(Extended v);

inline constexpr const char* OutOfRangeMessage =
    "The pattern is too large to draw: a coordinate does not fit the device's range";

} // namespace clubdeco
