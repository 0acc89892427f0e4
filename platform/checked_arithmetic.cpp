#include "platform/checked_arithmetic.h"

#include <cfenv>

// The flags are read right after the operation. GCC ignores FENV_ACCESS, so volatile
// operands and result keep the optimiser from folding the operation or moving it past the
// flag test.

namespace platform {

CheckedResult computeChecked(double left, Arithmetic operation, double right)
{
    volatile double a = left;
    volatile double b = right;
    volatile double result = 0.0;
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    switch (operation) {
    case Arithmetic::Add: result = a + b; break;
    case Arithmetic::Subtract: result = a - b; break;
    case Arithmetic::Multiply: result = a * b; break;
    case Arithmetic::Divide: result = a / b; break;
    }
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    CheckedResult checked{result};
    if (raised & FE_INVALID)
        checked.fault = FloatFault::InvalidOperation;
    else if (raised & FE_DIVBYZERO)
        checked.fault = FloatFault::DivisionByZero;
    else if (raised & FE_OVERFLOW)
        checked.fault = FloatFault::Overflow;
    return checked;
}

} // namespace platform
