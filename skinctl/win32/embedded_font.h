// The font the skin's captions are drawn in, carried inside the program file, so they look
// the same on every Windows installation whatever fonts it has.
#pragma once

#include <windows.h>

namespace skinctl::win32 {

// The family name to ask CreateFontW for: Amiri, subset and renamed at build time, so that
// an installed Amiri is never taken for it.
inline constexpr const wchar_t* embeddedFontFace = L"Zahlawiya Amiri";

// Registers the embedded font for this process alone (no other program sees it, nothing
// is installed) on the first call; later calls do nothing. Throws std::runtime_error
// when the program file has no font resource or Windows refuses it.
void registerEmbeddedFont();

// The embedded face at `pointSize` for a device of `dpi` dots per inch, regular or bold by
// `weight` (FW_NORMAL, FW_BOLD...), with Arabic as its character set. Registers the font
// first. The caller owns the handle (DeleteObject).
HFONT createEmbeddedFont(double pointSize, int dpi, int weight = FW_NORMAL);
// The same with the em size given in device pixels (a pixel size, as the compositor's
// font requests give it).
HFONT createEmbeddedFontOfPixelSize(int pixels, int weight = FW_NORMAL);

} // namespace skinctl::win32
