// Double arithmetic with the floating-point fault check: the real status flags of the
// operation, not a guess from its operands.
#pragma once

namespace platform {

enum class Arithmetic { Add, Subtract, Multiply, Divide };

enum class FloatFault { None, InvalidOperation, DivisionByZero, Overflow };

struct CheckedResult {
    double value = 0.0;
    FloatFault fault = FloatFault::None;
};

CheckedResult computeChecked(double left, Arithmetic operation, double right);

} // namespace platform
