#include "skinctl/win32/skin_label.h"

#include "platform/form.h"
#include "skinctl/compose/label.h"
#include "skinctl/core/caption_fit.h"
#include "skinctl/win32/composed_pixels.h"
#include "skinctl/win32/embedded_font.h"
#include "skinctl/win32/skinned_window.h"
#include "skinctl/win32/text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace skinctl::win32 {
namespace {

constexpr wchar_t labelClass[] = L"skinctl.SkinLabel";

struct Label {
    std::u16string caption;
    platform::StoredFont font;
    Size box; // design pixels
    // The fitted font for the last DPI and size it was drawn at.
    struct Fitted {
        int dpi = 0;
        SIZE device{};
        CaptionFit fit;
        HFONT font = nullptr;
    };
    std::optional<Fitted> fitted;
    ~Label()
    {
        if (fitted && fitted->font)
            DeleteObject(fitted->font);
    }
};

Label* labelOf(HWND window)
{
    return reinterpret_cast<Label*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HFONT fontAt(const Label& label, double designPixels, int dpi)
{
    // A size in design pixels is a point size at 96 dpi; the DPI then scales it with the box.
    return createEmbeddedFont(designPixels * 72.0 / designDotsPerInch, dpi,
                              label.font.weight >= 600 ? FW_BOLD : FW_NORMAL);
}

// How far to move a line that the text unit places by GDI's ascent and descent (the
// font's Windows metrics, which Amiri makes far taller than its letters, to leave room for
// stacked marks) so that it sits where its typographic ascent and descent put it, as the
// Linux label places it.
int typographicShift(HDC dc, std::int32_t alignment)
{
    TEXTMETRICW gdi{};
    GetTextMetricsW(dc, &gdi);
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    if (!GetOutlineTextMetricsW(dc, sizeof outline, &outline))
        return 0;
    const int above = gdi.tmAscent - outline.otmAscent;    // extra room above the letters
    const int below = gdi.tmDescent + outline.otmDescent; // and below (otmDescent is negative)
    if (alignment & align::bottom)
        return below;
    if (alignment & align::vcenter)
        return (below - above) / 2;
    return -above;
}

// Where the caption's pixels fall when drawn at a size in a box of `device` pixels moved
// by whole design pixels: drawn black on white in a canvas with room around the box on
// every side, then read back, so the ink is what GDI really puts down.
CaptionInk measureInk(const Label& label, const TextStyle& style, double designPixels, int dx, int dy, SIZE device,
                      int dpi)
{
    const double scale = dpi / designDotsPerInch;
    const int pad = std::max<int>(device.cy, 8);
    const int width = device.cx + 2 * pad, height = device.cy + 2 * pad;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas || !bits) {
        DeleteDC(dc);
        throw std::runtime_error("no canvas to measure a caption on");
    }
    const HGDIOBJ previousBitmap = SelectObject(dc, canvas);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill(pixels, pixels + std::size_t(width) * std::size_t(height), 0x00FFFFFFu);
    HFONT font = fontAt(label, designPixels, dpi);
    const HGDIOBJ previousFont = SelectObject(dc, font);
    TextStyle black = style;
    black.colour = Colour::rgb(0, 0, 0);
    black.effectColour = Colour::rgb(0, 0, 0);
    const int ox = pad + static_cast<int>(std::lround(dx * scale));
    const int oy = pad + static_cast<int>(std::lround(dy * scale)) + typographicShift(dc, style.align);
    drawText(dc, RECT{ox, oy, ox + device.cx, oy + device.cy}, label.caption, black);
    const int advance = measureText(dc, label.caption).advance;
    GdiFlush();

    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0x00FFFFFFu) != 0x00FFFFFFu) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    SelectObject(dc, previousFont);
    DeleteObject(font);
    SelectObject(dc, previousBitmap);
    DeleteObject(canvas);
    DeleteDC(dc);
    if (right <= left)
        return CaptionInk{0, 0, 0, 0, advance / scale};
    return CaptionInk{(left - pad) / scale, (top - pad) / scale, (right - pad) / scale, (bottom - pad) / scale,
                      advance / scale};
}

TextStyle styleFor(HWND window, const Label& label, int dpi)
{
    if (const SkinnedWindow* skin = SkinnedWindow::of(window))
        return styleOf(compose::labelRun(skin->skin(), Rect{0, 0, label.box.width, label.box.height},
                                         compose::Scale::fromDpi(dpi), label.caption, compose::FontRequest{}));
    TextStyle style;
    style.present = true;
    style.colour = compose::navy;
    style.align = align::hcenter | align::vcenter;
    return style;
}

const Label::Fitted& fittedFor(Label& label, const TextStyle& style, int dpi, SIZE device)
{
    if (label.fitted && label.fitted->dpi == dpi && label.fitted->device.cx == device.cx
        && label.fitted->device.cy == device.cy)
        return *label.fitted;
    const CaptionFit fit = fitCaption(
        designPixelSize(label.font.pointSize), label.box.width, label.box.height,
        [&](double size, int dx, int dy) { return measureInk(label, style, size, dx, dy, device, dpi); });
    if (label.fitted && label.fitted->font)
        DeleteObject(label.fitted->font);
    label.fitted = Label::Fitted{dpi, device, fit, fontAt(label, fit.pixelSize, dpi)};
    return *label.fitted;
}

void paintLabel(HWND window, HDC dc)
{
    Label* label = labelOf(window);
    if (!label)
        return;
    RECT client{};
    GetClientRect(window, &client);
    const SkinnedWindow* skin = SkinnedWindow::of(window);
    if (skin)
        skin->paintGround(dc, window);
    else
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (label->caption.empty() || label->box.width <= 0 || label->box.height <= 0)
        return;
    const int dpi = skin ? skin->dpi() : 96;
    const TextStyle style = styleFor(window, *label, dpi);
    const Label::Fitted& fitted = fittedFor(*label, style, dpi, SIZE{client.right, client.bottom});
    const double scale = dpi / designDotsPerInch;
    const int dx = static_cast<int>(std::lround(fitted.fit.dx * scale));
    const int dy = static_cast<int>(std::lround(fitted.fit.dy * scale));
    const HGDIOBJ previous = SelectObject(dc, fitted.font);
    const int shift = dy + typographicShift(dc, style.align);
    drawText(dc, RECT{dx, shift, client.right + dx, client.bottom + shift}, label->caption, style);
    SelectObject(dc, previous);
}

LRESULT CALLBACK labelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_NCHITTEST:
        return HTTRANSPARENT; // the pointer goes to what lies beneath, as for a painted caption
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        paintLabel(window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintLabel(window, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_NCDESTROY:
        delete labelOf(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerLabelClass()
{
    static const bool registered = [] {
        WNDCLASSEXW label{};
        label.cbSize = sizeof label;
        label.lpfnWndProc = labelProcedure;
        label.hInstance = GetModuleHandleW(nullptr);
        label.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        label.lpszClassName = labelClass;
        return RegisterClassExW(&label) != 0;
    }();
    if (!registered)
        throw std::runtime_error("cannot register the label's window class");
}

} // namespace

HWND createSkinLabel(const platform::ControlDesign& design, HWND parent)
{
    registerLabelClass();
    auto* label = new Label{design.stored.caption, design.stored.font.value_or(platform::StoredFont{}), {}, {}};
    if (design.place)
        label->box = {platform::twipsToPixels(design.place->width), platform::twipsToPixels(design.place->height)};
    const std::wstring caption(design.stored.caption.begin(), design.stored.caption.end());
    HWND window = CreateWindowExW(WS_EX_NOPARENTNOTIFY, labelClass, caption.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 0,
                                  0, parent, nullptr, GetModuleHandleW(nullptr), label);
    if (!window)
        delete label;
    return window;
}

} // namespace skinctl::win32
