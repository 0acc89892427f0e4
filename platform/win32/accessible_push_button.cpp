/*
 * Answers assistive technology on behalf of a push button window. A subclass procedure set in
 * front of the button's own offers, on WM_GETOBJECT, a source that holds just the window handle.
 * The source reads the button anew each time its element is asked for, so no state is kept here
 * that could go stale.
 */
#include "platform/win32/accessible_push_button.h"

#include "platform/win32/window_subclass.h"
#include "platform/win32/windows_text.h"

namespace platform::win32 {
namespace {

class PushButtonSource final : public AccessibleSource {
public:
    explicit PushButtonSource(HWND button) : button_(button) {}

    AccessibleElement element(int) const override { return pushButtonElement(button_); }

    bool doDefaultAction(int) override
    {
        if (!IsWindowEnabled(button_))
            return false;
        // Posted: a click may open a modal box, which must not hold up the client asking.
        return PostMessageW(button_, BM_CLICK, 0, 0) != FALSE;
    }

private:
    HWND button_;
};

LRESULT CALLBACK buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    // A zero answer means that no object was handed out; the message then takes the default path
    // below.
    if (message == WM_GETOBJECT && asksForClientObject(lParam))
        if (const LRESULT answer = answerClientObject(button, wParam, std::make_shared<PushButtonSource>(button)))
            return answer;
    // WM_NCDESTROY is the last message a window gets, so the subclass comes off here, and the
    // message still goes on.
    if (message == WM_NCDESTROY)
        removeWindowSubclass(button, buttonProcedure);
    return defSubclassProc(button, message, wParam, lParam);
}

} // namespace

AccessibleElement pushButtonElement(HWND button)
{
    AccessibleElement e;
    e.role = ROLE_SYSTEM_PUSHBUTTON;
    e.name = windowText(button);
    GetWindowRect(button, &e.location);
    if (!IsWindowVisible(button))
        e.state |= STATE_SYSTEM_INVISIBLE;
    if (!IsWindowEnabled(button)) {
        e.state |= STATE_SYSTEM_UNAVAILABLE;
    } else {
        e.state |= STATE_SYSTEM_FOCUSABLE;
        e.defaultAction = u"اضغط";
    }
    if (GetFocus() == button)
        e.state |= STATE_SYSTEM_FOCUSED;
    if (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED)
        e.state |= STATE_SYSTEM_PRESSED;
    // The button type is a number in the style's low bits, not a flag: BS_AUTOCHECKBOX is 3 and
    // shares a bit with BS_DEFPUSHBUTTON, 1, so the masked value is compared whole.
    if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        e.state |= STATE_SYSTEM_DEFAULT;
    return e;
}

void answerAsPushButton(HWND button)
{
    setWindowSubclass(button, buttonProcedure, 0);
}

} // namespace platform::win32
