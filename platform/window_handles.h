// Window handles: 32-bit signed numbers of our own for top-level windows, resolvable back.
#pragma once

#include <cstdint>

namespace platform {

class Form;

std::int32_t registerWindow(Form* form);
void unregisterWindow(std::int32_t handle);

// nullptr when no live window has this handle.
Form* windowFromHandle(std::int32_t handle);

} // namespace platform
