// Fault detection in an optimised build: the checks must hold when the compiler sees constant
// operands and folds them at compile time, where no floating-point flag would be raised.
#include "core/checked_arith.h"
#include "core/decoration.h"

#include <gtest/gtest.h>

#ifndef __OPTIMIZE__
#error "faults_test.cpp must be compiled with optimisation"
#endif

namespace clubdeco {
namespace {

TEST(OptimisedFaults, ConstantOperandsStillFault) {
    EXPECT_THROW(checked::Div(1.0L, 0.0L), TFailure);
    EXPECT_THROW(checked::Sqrt(-1.0L), TFailure);
    EXPECT_THROW(checked::Store(1e400L), TFailure);
    try {
        checked::Div(0.0L, 0.0L);
        FAIL();
    } catch (const TFailure& failure) {
        EXPECT_STREQ(failure.what(), messages::InvalidOperation);
    }
}

TEST(OptimisedFaults, OverflowThresholdOfTheStore) {
    // The largest double survives; half a unit above it rounds to infinity (ties to even).
    constexpr long double largest = 0x1.fffffffffffffp1023L;
    EXPECT_EQ(checked::Store(largest), 0x1.fffffffffffffp1023);
    EXPECT_EQ(checked::Store(largest + 0x1p969L), 0x1.fffffffffffffp1023);
    EXPECT_THROW(checked::Store(largest + 0x1p970L), TFailure);
    EXPECT_THROW(checked::Store(-(largest + 0x1p970L)), TFailure);
    // Underflow is silent.
    EXPECT_EQ(checked::Store(1e-400L), 0.0);
}

TEST(OptimisedFaults, ComputeWithLiteralEntriesFaults) {
    Decoration = TDecoration{};
    EXPECT_THROW(ComputeDecoration("5", "5", "4", "0"), TFailure);
    EXPECT_THROW(ComputeDecoration("4", "10", "2", "0"), TFailure);
    EXPECT_THROW(ComputeDecoration("1E500", "5", "4", "0"), TFailure);
}

} // namespace
} // namespace clubdeco
