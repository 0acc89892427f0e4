/*
 * Gives a push button the skin's look by subclassing it and drawing it when Windows asks its owner
 * to. The subclass procedure keeps hover and caption in the DressedButton and merely invalidates;
 * the paint then arrives as an owner-draw request at drawPushButton, which builds the state and
 * hands it to printPushButton. That records the state in `shown`, which later messages compare
 * with to avoid needless draws. The record's address is the subclass data, so the record must not
 * move while the button lives.
 */
#include "skinctl/win32/push_button_look.h"

#include "platform/win32/window_subclass.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/win32/composed_pixels.h"
#include "skinctl/win32/frameless.h"
#include "skinctl/win32/skinned_window.h"

#include <algorithm>
#include <string>

namespace skinctl::win32 {
namespace {

LRESULT CALLBACK buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data)
{
    auto& record = *reinterpret_cast<DressedButton*>(data);
    switch (message) {
    case WM_MOUSEMOVE:
        // Leave tracking ends once WM_MOUSELEAVE is sent. Clearing `hovered` there makes the next
        // move ask for it again, while further moves inside the button cost nothing.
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
        // The button takes the text first, so the kept caption changes only when the new text was
        // accepted; a null pointer counts as empty text.
        const LRESULT result = platform::win32::defSubclassProc(button, message, wParam, lParam);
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
        // The default runs first so that buttonStateNow sees the new state. A button not drawn yet
        // has an empty `shown`, which equals no state, so it is invalidated.
        const LRESULT result = platform::win32::defSubclassProc(button, message, wParam, lParam);
        if (record.shown != buttonStateNow(record))
            InvalidateRect(button, nullptr, FALSE);
        return result;
    }
    case WM_NCDESTROY:
        // The message still goes on to the default procedure below, so the rest of the chain can
        // clean up too.
        platform::win32::removeWindowSubclass(button, buttonProcedure);
        record.window = nullptr;
        break;
    default:
        break;
    }
    return platform::win32::defSubclassProc(button, message, wParam, lParam);
}

} // namespace

void dressPushButton(DressedButton& record)
{
    const LONG style = GetWindowLongW(record.window, GWL_STYLE);
    // Only the type bits are replaced, so the button's other style bits survive; FALSE leaves out
    // an immediate redraw.
    SendMessageW(record.window, BM_SETSTYLE, static_cast<WPARAM>((style & ~BS_TYPEMASK) | BS_OWNERDRAW), FALSE);
    platform::win32::setWindowSubclass(record.window, buttonProcedure, reinterpret_cast<DWORD_PTR>(&record));
}

bool printPushButton(const SkinnedWindow& skin, HDC dc, HWND button, const compose::ButtonState& state)
{
    const Element* style = skin.skin().element(u"Button");
    const std::optional<Size> box = skin.designSize(button);
    DressedButton* record = skin.dressedButton(button);
    // Tested before anything is drawn, so a false return leaves the device context untouched.
    if (!style || !box || !record)
        return false;
    const compose::Scale scale = skin.scale();
    // The face over the window's ground, as the button's corners let it show through.
    compose::PixelBuffer ground = skin.groundOf(button);
    const compose::PixelBuffer& face = skin.buttonFaces().face(*style, *box, scale, state);
    // Bounded by the smaller of the two buffers, as both are indexed together; ground beyond the
    // face stays as it was.
    for (std::int32_t y = 0; y < std::min(face.height, ground.height); ++y)
        for (std::int32_t x = 0; x < std::min(face.width, ground.width); ++x)
            ground.at(x, y) = compose::over(face.at(x, y), ground.at(x, y));
    blitPixels(dc, ground, POINT{0, 0});
    const std::vector<compose::TextRun> caption
        = compose::buttonText(*style, *box, scale, state, record->caption, compose::FontRequest{});
    drawRuns(dc, caption, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    // Set on every successful print, also one made outside a paint message, so a following focus
    // or press request for the same state can be skipped.
    record->shown = state;
    return true;
}

compose::ButtonState buttonStateNow(const DressedButton& record)
{
    // Asks the live window, whereas drawPushButton reads enabled and pressed from its message.
    // Both take focus from GetFocus and hover from the record, so their results can be compared
    // through `shown`.
    return compose::ButtonState{
        .enabled = IsWindowEnabled(record.window) != FALSE,
        .focused = GetFocus() == record.window,
        .pressed = (SendMessageW(record.window, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0,
        .hovered = record.hovered,
        .isDefault = false,
    };
}

bool drawPushButton(const SkinnedWindow& skin, const DRAWITEMSTRUCT& item)
{
    // Null for a button that was not dressed: hover then reads as false, the shortcut below is
    // passed over, and printPushButton returns false.
    const DressedButton* record = skin.dressedButton(item.hwndItem);
    const compose::ButtonState state{
        .enabled = (item.itemState & ODS_DISABLED) == 0,
        .focused = GetFocus() == item.hwndItem,
        .pressed = (item.itemState & ODS_SELECTED) != 0,
        .hovered = record && record->hovered,
        .isDefault = false,
    };
    // A change of focus or press asks for a draw; where the window shows that look
    // already, drawing it again would only send the same pixels to the screen.
    if (item.itemAction != ODA_DRAWENTIRE && record && record->shown == state)
        return true;
    return printPushButton(skin, item.hDC, item.hwndItem, state);
}

} // namespace skinctl::win32
