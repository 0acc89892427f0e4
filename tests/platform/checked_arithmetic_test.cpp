/*
 * Runs double operations through computeChecked, first from a table that pairs operands with the
 * expected fault, then as two calls in a row to show that each reports only its own.
 */
#include "platform/checked_arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Arithmetic;
using platform::computeChecked;
using platform::FloatFault;

namespace {

TEST(ComputeChecked, ReportsTheFaultTheOperationRaised)
{
    const double max = std::numeric_limits<double>::max();
    // Where a fault is expected, value is a filler the loop does not compare. In the underflow
    // case the true product, 1e-600, is far below the smallest double, so it must come back as 0.
    const struct {
        double left;
        Arithmetic operation;
        double right;
        FloatFault fault;
        double value;
    } cases[] = {
        {12, Arithmetic::Add, 3, FloatFault::None, 15},
        {12, Arithmetic::Subtract, 3, FloatFault::None, 9},
        {12, Arithmetic::Multiply, 3, FloatFault::None, 36},
        {12, Arithmetic::Divide, 3, FloatFault::None, 4},
        {1, Arithmetic::Divide, 3, FloatFault::None, 1.0 / 3}, // inexact is no fault
        {1e-300, Arithmetic::Multiply, 1e-300, FloatFault::None, 0}, // nor is underflow
        {5, Arithmetic::Divide, 0, FloatFault::DivisionByZero, 0},
        {-5, Arithmetic::Divide, -0.0, FloatFault::DivisionByZero, 0},
        {0, Arithmetic::Divide, 0, FloatFault::InvalidOperation, 0},
        {max, Arithmetic::Add, max, FloatFault::Overflow, 0},
        {max, Arithmetic::Multiply, 2, FloatFault::Overflow, 0},
        {-max, Arithmetic::Subtract, max, FloatFault::Overflow, 0},
        {1e300, Arithmetic::Divide, 1e-300, FloatFault::Overflow, 0},
    };
    for (const auto& c : cases) {
        const platform::CheckedResult result = computeChecked(c.left, c.operation, c.right);
        EXPECT_EQ(result.fault, c.fault) << c.left << " op " << c.right;
        if (c.fault == FloatFault::None) {
            // The comparison is exact: 1 / 3 has to give the same double as 1.0 / 3.
            EXPECT_EQ(result.value, c.value);
        }
    }
}

TEST(ComputeChecked, AFaultDoesNotLingerIntoTheNextOperation)
{
    // The faulting call must come first, so that any state it left behind would show in 1 / 2,
    // which is exact.
    EXPECT_EQ(computeChecked(1, Arithmetic::Divide, 0).fault, FloatFault::DivisionByZero);
    EXPECT_EQ(computeChecked(1, Arithmetic::Divide, 2).fault, FloatFault::None);
}

} // namespace
