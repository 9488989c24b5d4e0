// Floating-point operations that detect the faults the calculation reports.
//
// The faults are found by looking at operands and results, not at the FPU's status flags:
// an optimising compiler folds constant operands and raises no flag, while these checks hold
// whatever the optimiser does.
#pragma once

#include "core/extended.h"
#include "core/failure.h"

#include <cmath>

namespace clubdeco::checked {

/// a / b; 0/0 is an invalid operation, x/0 a division by zero.
inline Extended Div(Extended a, Extended b) {
    if (b == 0) {
        throw TFailure(a == 0 || std::isnan(a) ? messages::InvalidOperation
                                               : messages::DivisionByZero);
    }
    const Extended q = a / b;
    if (std::isinf(q) && std::isfinite(a)) {
        throw TFailure(messages::Overflow);
    }
    return q;
}

/// The non-negative square root; the root of a negative number is an invalid operation.
inline Extended Sqrt(Extended a) {
    if (a < 0 || std::isnan(a)) {
        throw TFailure(messages::InvalidOperation);
    }
    return std::sqrt(a);
}

/// Rounds to double, to nearest with ties to even, as a field stores it. A value beyond the
/// double range (it would round to infinity) overflows; underflow is silent.
inline double Store(Extended v) {
    if (std::isnan(v)) {
        throw TFailure(messages::InvalidOperation);
    }
    // Values from here on round to infinity: DBL_MAX plus half of its last unit (the tie goes
    // to the even neighbour, 2^1024). Checked before converting, as an out-of-range conversion
    // is undefined.
    constexpr Extended overflowAt = (2.0L - 0x1p-53L) * 0x1p1023L;
    if (std::fabs(v) >= overflowAt) {
        throw TFailure(messages::Overflow);
    }
    return static_cast<double>(v);
}

} // namespace clubdeco::checked
