// Makes skinctl's classes known to the platform by their class names.
#pragma once

namespace skinctl {

// Registers "skinctl.SkinLabel" and "skinctl.Skin"; call once before building a window.
void registerClasses();

} // namespace skinctl
