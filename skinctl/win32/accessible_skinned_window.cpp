/*
 * Describes a skinned window to accessibility clients, holding only the window handle between
 * calls. Child numbers are 1-based: the title buttons come first, from right to left, and the
 * number after the last one is the client area, which childWindow hands out as a real window while
 * element describes the rest. The methods get their numbering from titleButtons, directly or
 * through childCount, so a number means the same button in each as long as the skin's frame and
 * layout size do not change between calls.
 */
#include "skinctl/win32/accessible_skinned_window.h"

#include "platform/win32/windows_text.h"
#include "skinctl/win32/skinned_window.h"

#include <algorithm>
#include <string>
#include <vector>

namespace skinctl::win32 {
namespace {

using platform::win32::AccessibleElement;

std::u16string nameOf(std::int32_t type)
{
    // A type without a name here gives an empty string, so a new kind of title button needs a case
    // of its own to be announced.
    switch (type) {
    case titleButton::close: return u"إغلاق";
    case titleButton::minimize: return u"تصغير";
    case titleButton::maximize: return u"تكبير";
    case titleButton::windowMenu: return u"قائمة النافذة";
    default: return {};
    }
}

// The buttons a client may press. This list has to agree with the cases in doDefaultAction: a type
// added here alone would be described as pressable and then answer false.
bool offered(std::int32_t type)
{
    return type == titleButton::close || type == titleButton::minimize || type == titleButton::windowMenu;
}

RECT onScreen(HWND window, RECT r)
{
    // With a count of two, Windows takes the points as one rectangle and keeps left below right
    // even when the window's layout is mirrored; mapping the corners one by one would lose that.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class SkinnedWindowSource final : public platform::win32::AccessibleSource {
public:
    explicit SkinnedWindowSource(HWND window) : window_(window) {}

    AccessibleElement element(int child) const override
    {
        const SkinnedWindow* skin = SkinnedWindow::of(window_);
        const std::vector<std::int32_t> buttons = titleButtons(skin);
        // titleButtons is empty for a null skin, so this range test also guards the dereference of
        // skin. Child 0, and a number past the buttons, falls through to the description of the
        // window itself.
        if (child >= 1 && child <= static_cast<int>(buttons.size()))
            return buttonElement(*skin, buttons[static_cast<std::size_t>(child - 1)]);
        AccessibleElement e;
        e.role = ROLE_SYSTEM_CLIENT;
        e.name = platform::win32::windowText(window_);
        e.state = STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == window_)
            e.state |= STATE_SYSTEM_FOCUSED;
        if (!IsWindowVisible(window_))
            e.state |= STATE_SYSTEM_INVISIBLE;
        RECT client{};
        GetClientRect(window_, &client);
        e.location = onScreen(window_, client);
        return e;
    }

    int childCount() const override
    {
        const SkinnedWindow* skin = SkinnedWindow::of(window_);
        // With three title buttons this gives 4, the fourth being the client area; a window
        // without a skin has no children.
        return skin ? static_cast<int>(titleButtons(skin).size()) + 1 : 0;
    }

    HWND childWindow(int child) const override
    {
        const SkinnedWindow* skin = SkinnedWindow::of(window_);
        // Compares with childCount so that the client area stays last however many buttons the
        // frame has.
        return skin && child == childCount() ? skin->clientArea() : nullptr;
    }

    bool doDefaultAction(int child) override
    {
        const std::vector<std::int32_t> buttons = titleButtons(SkinnedWindow::of(window_));
        if (child < 1 || child > static_cast<int>(buttons.size()))
            return false;
        // Posted, as a click's effect comes after the button is let go; the menu's own
        // loop then does not run inside the client's call.
        switch (buttons[static_cast<std::size_t>(child - 1)]) {
        case titleButton::close:
            return PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
        case titleButton::minimize:
            return PostMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0) != FALSE;
        case titleButton::windowMenu:
            // The same command Alt+Space sends: the space character in lParam picks the window
            // menu.
            return PostMessageW(window_, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE) != FALSE;
        default:
            return false;
        }
    }

private:
    // The buttons in reading order, as the client area's controls: from the right.
    static std::vector<std::int32_t> titleButtons(const SkinnedWindow* skin)
    {
        if (!skin)
            return {};
        std::vector<compose::Decoration> buttons = skin->frame().titleButtons(skin->layoutSize());
        // Right edges of 40, 90 and 65 come out as 90, 65, 40. Buttons with equal edges keep the
        // frame's own order, so their numbers do not swap between calls.
        std::stable_sort(buttons.begin(), buttons.end(),
                         [](const auto& a, const auto& b) { return a.place.right > b.place.right; });
        std::vector<std::int32_t> types;
        for (const compose::Decoration& button : buttons)
            types.push_back(button.type);
        return types;
    }

    AccessibleElement buttonElement(const SkinnedWindow& skin, std::int32_t type) const
    {
        AccessibleElement e;
        e.role = ROLE_SYSTEM_PUSHBUTTON;
        e.name = nameOf(type);
        e.location = onScreen(window_, skin.titleButtonPlace(type));
        const compose::FrameState state = skin.frameState();
        // Leaves before the hover, press and shortcut steps, so an unavailable button carries
        // neither a default action nor a tracked state.
        if (!offered(type)) {
            e.state = STATE_SYSTEM_UNAVAILABLE;
            return e;
        }
        if (state.hovered == type)
            e.state |= STATE_SYSTEM_HOTTRACKED;
        if (state.pressed == type)
            e.state |= STATE_SYSTEM_PRESSED;
        e.defaultAction = u"اضغط";
        if (type == titleButton::windowMenu)
            e.keyboardShortcut = u"Alt+Space";
        else if (type == titleButton::close)
            e.keyboardShortcut = u"Alt+F4";
        return e;
    }

    HWND window_;
};

} // namespace

std::shared_ptr<platform::win32::AccessibleSource> accessibleSkinnedWindow(HWND window)
{
    return std::make_shared<SkinnedWindowSource>(window);
}

} // namespace skinctl::win32
