#include "skinctl/win32/push_button_look.h"

#include "platform/win32/windows_text.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/win32/composed_pixels.h"
#include "skinctl/win32/frameless.h"
#include "skinctl/win32/skinned_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace skinctl::win32 {
namespace {

constexpr wchar_t hoveredProperty[] = L"skinctl.hovered";
constexpr UINT_PTR subclassId = 0x5C2;

LRESULT CALLBACK buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_MOUSEMOVE:
        if (!GetPropW(button, hoveredProperty)) {
            SetPropW(button, hoveredProperty, reinterpret_cast<HANDLE>(1));
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
            TrackMouseEvent(&track);
            InvalidateRect(button, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        RemovePropW(button, hoveredProperty);
        InvalidateRect(button, nullptr, FALSE);
        break;
    case WM_ERASEBKGND:
        return 1; // the face and its ground cover the button
    case WM_NCPAINT:
        if (frameless(button))
            return 0;
        break;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
        InvalidateRect(button, nullptr, FALSE);
        return result;
    }
    case WM_NCDESTROY:
        RemovePropW(button, hoveredProperty);
        RemoveWindowSubclass(button, buttonProcedure, subclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

} // namespace

void dressPushButton(HWND button)
{
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    SendMessageW(button, BM_SETSTYLE, static_cast<WPARAM>((style & ~BS_TYPEMASK) | BS_OWNERDRAW), FALSE);
    SetWindowSubclass(button, buttonProcedure, subclassId, 0);
}

bool drawPushButton(const SkinnedWindow& skin, const DRAWITEMSTRUCT& item)
{
    const Element* style = skin.skin().element(u"Button");
    const std::optional<Size> box = skin.designSize(item.hwndItem);
    if (!style || !box)
        return false;
    const compose::ButtonState state{
        .enabled = (item.itemState & ODS_DISABLED) == 0,
        .focused = GetFocus() == item.hwndItem,
        .pressed = (item.itemState & ODS_SELECTED) != 0,
        .hovered = GetPropW(item.hwndItem, hoveredProperty) != nullptr,
        .isDefault = false,
    };
    const compose::Scale scale = skin.scale();
    // The face over the window's ground, as the button's corners let it show through.
    compose::PixelBuffer ground = skin.groundOf(item.hwndItem);
    const compose::PixelBuffer& face = skin.buttonFaces().face(*style, *box, scale, state);
    for (std::int32_t y = 0; y < std::min(face.height, ground.height); ++y)
        for (std::int32_t x = 0; x < std::min(face.width, ground.width); ++x)
            ground.at(x, y) = compose::over(face.at(x, y), ground.at(x, y));
    blitPixels(item.hDC, ground, POINT{0, 0});
    const std::vector<compose::TextRun> caption = compose::buttonText(
        *style, *box, scale, state, platform::win32::windowText(item.hwndItem), compose::FontRequest{});
    drawRuns(item.hDC, caption, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    return true;
}

} // namespace skinctl::win32
