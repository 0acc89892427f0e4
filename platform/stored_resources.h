// Bytes stored in the program file itself: the window's icon, an outside control's state.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// The resource of that name ("skin/Skin1.skin"), readable for the rest of the run; empty
// when the program stores none of that name. Each backend reads its own resource store.
std::span<const std::uint8_t> storedResource(std::u16string_view name);

} // namespace platform
