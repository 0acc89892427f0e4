#include "skinctl/win32/skin_label.h"

#include "platform/win32/dpi.h"
#include "platform/win32/windows_text.h"
#include "skinctl/win32/embedded_font.h"
#include "skinctl/win32/text.h"

#include <memory>
#include <string>

namespace skinctl::win32 {
namespace {

constexpr wchar_t labelClass[] = L"SkinctlSkinLabel";

struct Label {
    std::u16string caption;
    platform::StoredFont font;
    TextStyle style;
    HFONT handle = nullptr;
    int fontDpi = 0;

    ~Label()
    {
        if (handle)
            DeleteObject(handle);
    }
};

Label* labelOf(HWND window)
{
    return reinterpret_cast<Label*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

TextStyle unskinnedStyle()
{
    TextStyle style;
    style.present = true;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    style.colour = Colour::rgb(GetRValue(text), GetGValue(text), GetBValue(text));
    style.align = align::hcenter | align::vcenter;
    return style;
}

void paint(HWND window, Label& label)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT box;
    GetClientRect(window, &box);
    // The parent's background shows through: the parent paints it under the label (a
    // skinned client area its tiling), then the label draws only its caption.
    HWND parent = GetParent(window);
    POINT origin{0, 0};
    MapWindowPoints(window, parent, &origin, 1);
    POINT previousOrigin;
    SetViewportOrgEx(dc, -origin.x, -origin.y, &previousOrigin);
    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetViewportOrgEx(dc, previousOrigin.x, previousOrigin.y, nullptr);
    const int dpi = platform::win32::windowDpi(window);
    if (!label.handle || label.fontDpi != dpi) {
        if (label.handle)
            DeleteObject(label.handle);
        label.handle = createEmbeddedFont(label.font.pointSize, dpi, label.font.weight);
        label.fontDpi = dpi;
    }
    HGDIOBJ previous = SelectObject(dc, label.handle);
    drawText(dc, box, label.caption, label.style);
    SelectObject(dc, previous);
    EndPaint(window, &paint);
}

LRESULT CALLBACK labelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    Label* label = labelOf(window);
    switch (message) {
    case WM_PAINT:
        if (label) {
            paint(window, *label);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT, without a flash of background
    case WM_NCHITTEST:
        return HTTRANSPARENT; // clicks go to what is under the label
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete label;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerLabelClass()
{
    static const bool registered = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = labelProcedure;
        c.hInstance = GetModuleHandleW(nullptr);
        c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        c.lpszClassName = labelClass;
        return RegisterClassExW(&c) != 0;
    }();
    (void)registered;
}

} // namespace

HWND createSkinLabel(const platform::StoredState& stored, HWND parent)
{
    registerLabelClass();
    auto label = std::make_unique<Label>();
    label->caption = stored.caption;
    label->font = stored.font.value_or(platform::StoredFont{});
    label->style = unskinnedStyle();
    HWND window = CreateWindowExW(WS_EX_RTLREADING, labelClass, platform::win32::wide(stored.caption),
                                  WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                                  GetModuleHandleW(nullptr), label.get());
    if (window)
        label.release(); // the window owns it now
    return window;
}

bool isSkinLabel(HWND window)
{
    wchar_t name[32];
    return GetClassNameW(window, name, 32) > 0 && std::wstring_view(name) == labelClass;
}

void setLabelStyle(HWND label, const TextStyle& style)
{
    if (Label* l = labelOf(label)) {
        l->style = style;
        InvalidateRect(label, nullptr, FALSE);
    }
}

} // namespace skinctl::win32
