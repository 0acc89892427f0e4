// Window handles: 32-bit signed numbers for top-level windows, resolvable back to the form.
// Each backend chooses the numbers (the native handle where the platform has one).
#pragma once

#include <cstdint>

namespace platform {

class Form;

void registerWindow(std::int32_t handle, Form* form);
void unregisterWindow(std::int32_t handle);

// nullptr when no live window has this handle.
Form* windowFromHandle(std::int32_t handle);

} // namespace platform
