// The design of Form1, the calculator window: its settings and its sixteen controls.
#pragma once

#include "platform/design.h"

namespace calculator {

platform::DesignTable form1Design();

} // namespace calculator
