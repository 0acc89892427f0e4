#include "skinctl/win32/embedded_font.h"

#include "skinctl/win32/embedded_font_resource.h"

#include <cmath>
#include <stdexcept>

namespace skinctl::win32 {

void registerEmbeddedFont()
{
    // Registered once for the life of the process: the memory stays with the module, and
    // Windows removes private fonts when the process ends.
    static const bool registered = [] {
        const HMODULE module = GetModuleHandleW(nullptr);
        const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(ZAHLAWIYA_EMBEDDED_FONT_RESOURCE),
                                          MAKEINTRESOURCEW(10) /* RT_RCDATA */);
        const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        void* const bytes = loaded ? LockResource(loaded) : nullptr;
        const DWORD size = found ? SizeofResource(module, found) : 0;
        if (!bytes || size == 0) throw std::runtime_error("the program file holds no embedded font");
        DWORD faces = 0;
        if (!AddFontMemResourceEx(bytes, size, nullptr, &faces) || faces == 0)
            throw std::runtime_error("Windows refused the embedded font");
        return true;
    }();
    (void)registered;
}

HFONT createEmbeddedFontOfPixelSize(int pixels, int weight)
{
    registerEmbeddedFont();
    // A negative height asks for the em size, as a point size means, not the cell height.
    // Grey antialiasing: coloured fringes would show on the skin's tinted backgrounds.
    return CreateFontW(-pixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, ARABIC_CHARSET, OUT_TT_ONLY_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, embeddedFontFace);
}

HFONT createEmbeddedFont(double pointSize, int dpi, int weight)
{
    return createEmbeddedFontOfPixelSize(static_cast<int>(std::lround(pointSize * dpi / 72.0)), weight);
}

} // namespace skinctl::win32
