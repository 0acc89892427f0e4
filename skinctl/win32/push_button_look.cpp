#include "skinctl/win32/push_button_look.h"

#include "skinctl/compose/push_button.h"
#include "skinctl/win32/composed_pixels.h"
#include "skinctl/win32/frameless.h"
#include "skinctl/win32/skinned_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace skinctl::win32 {
namespace {

constexpr UINT_PTR subclassId = 0x5C2;

LRESULT CALLBACK buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data)
{
    auto& record = *reinterpret_cast<DressedButton*>(data);
    switch (message) {
    case WM_MOUSEMOVE:
        if (!record.hovered) {
            record.hovered = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
            TrackMouseEvent(&track);
            InvalidateRect(button, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        record.hovered = false;
        InvalidateRect(button, nullptr, FALSE);
        break;
    case WM_SETTEXT: {
        const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
        if (result)
            record.caption = lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
        InvalidateRect(button, nullptr, FALSE);
        return result;
    }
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
        RemoveWindowSubclass(button, buttonProcedure, subclassId);
        record.window = nullptr;
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

bool paintPushButton(const SkinnedWindow& skin, HDC dc, HWND button, bool enabled, bool pressed)
{
    const Element* style = skin.skin().element(u"Button");
    const std::optional<Size> box = skin.designSize(button);
    const DressedButton* record = skin.dressedButton(button);
    if (!style || !box || !record)
        return false;
    const compose::ButtonState state{
        .enabled = enabled,
        .focused = GetFocus() == button,
        .pressed = pressed,
        .hovered = record->hovered,
        .isDefault = false,
    };
    const compose::Scale scale = skin.scale();
    // The face over the window's ground, as the button's corners let it show through.
    compose::PixelBuffer ground = skin.groundOf(button);
    const compose::PixelBuffer& face = skin.buttonFaces().face(*style, *box, scale, state);
    for (std::int32_t y = 0; y < std::min(face.height, ground.height); ++y)
        for (std::int32_t x = 0; x < std::min(face.width, ground.width); ++x)
            ground.at(x, y) = compose::over(face.at(x, y), ground.at(x, y));
    blitPixels(dc, ground, POINT{0, 0});
    const std::vector<compose::TextRun> caption
        = compose::buttonText(*style, *box, scale, state, record->caption, compose::FontRequest{});
    drawRuns(dc, caption, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    return true;
}

} // namespace

void dressPushButton(DressedButton& record)
{
    const LONG style = GetWindowLongW(record.window, GWL_STYLE);
    SendMessageW(record.window, BM_SETSTYLE, static_cast<WPARAM>((style & ~BS_TYPEMASK) | BS_OWNERDRAW), FALSE);
    SetWindowSubclass(record.window, buttonProcedure, subclassId, reinterpret_cast<DWORD_PTR>(&record));
}

bool drawPushButton(const SkinnedWindow& skin, const DRAWITEMSTRUCT& item)
{
    return paintPushButton(skin, item.hDC, item.hwndItem, (item.itemState & ODS_DISABLED) == 0,
                           (item.itemState & ODS_SELECTED) != 0);
}

bool printPushButton(const SkinnedWindow& skin, HDC dc, HWND button)
{
    // The state the button's own paint would pass in its owner-draw message.
    const bool enabled = (GetWindowLongW(button, GWL_STYLE) & WS_DISABLED) == 0;
    const bool pressed = (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    return paintPushButton(skin, dc, button, enabled, pressed);
}

} // namespace skinctl::win32
