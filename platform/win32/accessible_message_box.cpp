/*
 * Describes a message box to the accessible object that asks it: child 1 is the message, answered
 * here as read-only static text, and child 2 is the button, for which only a window is given. Just
 * the three window handles are kept, so each call reads the present texts and rectangles.
 */
#include "platform/win32/accessible_message_box.h"

#include "platform/win32/windows_text.h"

#include <algorithm>

namespace platform::win32 {
namespace {

class MessageBoxSource final : public AccessibleSource {
public:
    MessageBoxSource(HWND box, HWND message, HWND button) : box_(box), message_(message), button_(button) {}

    AccessibleElement element(int child) const override
    {
        AccessibleElement e;
        if (child == 1) {
            e.role = ROLE_SYSTEM_STATICTEXT;
            e.name = windowText(message_);
            e.state = STATE_SYSTEM_READONLY;
            GetWindowRect(message_, &e.location);
            return e;
        }
        e.role = ROLE_SYSTEM_DIALOG;
        e.name = windowText(box_);
        e.description = windowText(message_);
        RECT client{};
        GetClientRect(box_, &client);
        MapWindowPoints(box_, nullptr, reinterpret_cast<POINT*>(&client), 2);
        // A mirrored box maps its right edge first.
        e.location = RECT{std::min(client.left, client.right), client.top, std::max(client.left, client.right),
                          client.bottom};
        return e;
    }
    // This count must agree with the ids used above and below: 1 has no window and is described by
    // element, 2 has one.
    int childCount() const override { return 2; }
    HWND childWindow(int child) const override { return child == 2 ? button_ : nullptr; }

private:
    HWND box_, message_, button_;
};

} // namespace

std::shared_ptr<AccessibleSource> accessibleMessageBox(HWND box, HWND message, HWND button)
{
    return std::make_shared<MessageBoxSource>(box, message, button);
}

} // namespace platform::win32
