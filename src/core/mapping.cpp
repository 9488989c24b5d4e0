#include "core/mapping.h"

#include "core/failure.h"

#include <cmath>
#include <limits>

namespace clubdeco {

std::int32_t RoundToDevice(Extended v) {
    // rint rounds in the current mode, which the program never changes from to-nearest-even:
    // the same value as nearbyint, without saving and restoring the floating-point
    // environment on every call (nearbyint's only difference: it leaves the inexact flag
    // alone, which nothing reads). The range test comes before the conversion, which would be
    // undefined.
    const Extended r = std::rint(v);
    if (!(r >= std::numeric_limits<std::int32_t>::min() &&
          r <= std::numeric_limits<std::int32_t>::max())) {
        throw TFailure(OutOfRangeMessage);
    }
    return static_cast<std::int32_t>(r);
}

std::int32_t TMapping::operator()(double v) const {
    return RoundToDevice((((static_cast<Extended>(v) + Offset) + Shift) * Factor) * Scale);
}

TMapping ScreenMapping() {
    return {0, 0, 15, 1};
}

TMapping PrintMappingX(const TDecoration& d) {
    return {10.5L - static_cast<Extended>(d.BigR), 0, 10, d.PixPerMmX};
}

TMapping PrintMappingY(const TDecoration& d) {
    // v + (−BigR) is exactly v − BigR.
    return {-static_cast<Extended>(d.BigR), d.Shift, 10, d.PixPerMmY};
}

std::int32_t ScreenCoord(double v) {
    return ScreenMapping()(v);
}
std::int32_t PrintCoordX(double v) {
    return PrintMappingX(Decoration)(v);
}
std::int32_t PrintCoordY(double v) {
    return PrintMappingY(Decoration)(v);
}

} // namespace clubdeco
