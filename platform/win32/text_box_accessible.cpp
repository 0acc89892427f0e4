/*
 * Describes a text box to assistive technology by reading the window and its model afresh at each
 * call; only the handle is kept. A new value goes through setTextBoxText, so the box redraws and
 * tells its parent as for other changes.
 */
#include "platform/win32/text_box_accessible.h"

#include "platform/win32/text_box_window.h"

namespace platform::win32 {
namespace {

bool readOnly(HWND box)
{
    return (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) != 0;
}

class TextBoxSource final : public AccessibleSource {
public:
    explicit TextBoxSource(HWND box) : box_(box) {}

    AccessibleElement element(int) const override
    {
        AccessibleElement e;
        e.role = ROLE_SYSTEM_TEXT;
        e.name = textBoxName(box_);
        // A handle that is no longer a text box has no model, and the value stays empty.
        if (const TextBoxModel* model = textBoxModel(box_))
            e.value = model->text();
        GetWindowRect(box_, &e.location);
        if (!IsWindowVisible(box_))
            e.state |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(box_))
            e.state |= STATE_SYSTEM_UNAVAILABLE;
        else
            e.state |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == box_)
            e.state |= STATE_SYSTEM_FOCUSED;
        if (readOnly(box_))
            e.state |= STATE_SYSTEM_READONLY;
        return e;
    }

    bool setValue(int, std::u16string_view value) override
    {
        // Read-only and disabled boxes refuse the value, as they would a user's typing.
        if (readOnly(box_) || !IsWindowEnabled(box_))
            return false;
        setTextBoxText(box_, value);
        return true;
    }

private:
    HWND box_;
};

} // namespace

std::shared_ptr<AccessibleSource> accessibleTextBox(HWND box)
{
    return std::make_shared<TextBoxSource>(box);
}

} // namespace platform::win32
