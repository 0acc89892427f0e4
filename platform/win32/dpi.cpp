/*
 * Finds the DPI of a window or the screen, and sizes frames, system metrics and fonts for a given
 * DPI. Each per-DPI function of user32 is looked up once, on first use, and kept in a static, null
 * included. Where one is missing, most callers fall back on the older function, whose metrics and
 * fonts are then scaled from the screen's DPI to the one asked for.
 */
#include "platform/win32/dpi.h"

namespace platform::win32 {
namespace {

// Looked up at run time: older Windows and wine versions lack them.
template <class Function>
Function user32Function(const char* name)
{
    // GetModuleHandleW adds no reference to the module, so there is nothing to free.
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                  : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForSystemFunction = UINT(WINAPI*)();
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : designDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : designDpi;
}

// Sets metricsDpi to the DPI the returned metrics are really in, which the caller needs to scale
// the fonts the rest of the way.
NONCLIENTMETRICSW metricsAt(int dpi, int& metricsDpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    static const auto forDpi =
        user32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        metricsDpi = dpi;
        return metrics;
    }
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metricsDpi = screenDpi(); // the system gives them at the screen's DPI
    return metrics;
}

// Works on its own copy of the font. MulDiv keeps the sign of a negative height: -12 from 96 to
// 144 dpi gives -18. Equal DPIs change nothing.
HFONT createScaled(LOGFONTW font, int fromDpi, int toDpi)
{
    font.lfHeight = MulDiv(font.lfHeight, toDpi, fromDpi);
    font.lfWidth = MulDiv(font.lfWidth, toDpi, fromDpi);
    return CreateFontIndirectW(&font);
}

} // namespace

int windowDpi(HWND window)
{
    static const auto forWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (forWindow && window) {
        const UINT dpi = forWindow(window);
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    return screenDpi();
}

int systemDpi()
{
    static const auto forSystem = user32Function<GetDpiForSystemFunction>("GetDpiForSystem");
    return forSystem ? static_cast<int>(forSystem()) : 0;
}

SIZE windowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi)
{
    RECT frame{0, 0, clientWidth, clientHeight};
    static const auto forDpi =
        user32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    if (!forDpi || !forDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The frame grows outwards from a client area at 0,0, so left and top can be negative: with
    // edges of 8, a client width of 200 runs from -8 to 208, which makes 216.
    return {frame.right - frame.left, frame.bottom - frame.top};
}

int systemMetric(int index, int dpi)
{
    static const auto forDpi = user32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(index, static_cast<UINT>(dpi));
    // A metric of 16 on a 96 dpi screen becomes 24 at 144.
    return MulDiv(GetSystemMetrics(index), dpi, screenDpi()); // given at the screen's DPI
}

HFONT createMessageFont(int dpi)
{
    int metricsDpi = dpi;
    const NONCLIENTMETRICSW metrics = metricsAt(dpi, metricsDpi);
    return createScaled(metrics.lfMessageFont, metricsDpi, dpi);
}

HFONT createCaptionFont(int dpi)
{
    int metricsDpi = dpi;
    const NONCLIENTMETRICSW metrics = metricsAt(dpi, metricsDpi);
    return createScaled(metrics.lfCaptionFont, metricsDpi, dpi);
}

} // namespace platform::win32
