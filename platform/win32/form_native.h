// What the Win32 backend keeps of a form: its windows, font and icons.
#pragma once

#include "platform/form.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Form::Native {
    struct Control {
        std::u16string name;
        ControlKind kind;
        std::optional<Placement> place;
        HWND window = nullptr; // null for objects without place
    };

    Form* form = nullptr;
    HWND window = nullptr;     // the top-level window
    HWND clientArea = nullptr; // its child holding the controls at their design places
    std::vector<Control> controls; // in stored order; a control's id is 1 + its index
    std::vector<HWND> tabOrder;
    int designWidth = 0; // the client area in pixels at 96 dpi
    int designHeight = 0;
    int dpi = 96;
    HFONT font = nullptr;
    int fontDpi = 0; // the DPI the font was made for
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    HWND lastFocus = nullptr; // restored when the window is activated again
    bool shownBefore = false;
    bool destroyedByForm = false; // Form's destructor, not the user, closes the window

    Native() = default;
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    ~Native();

    HWND control(std::u16string_view name) const;
    // Places the window and controls for the present DPI and sets the font.
    void layOut();
    // Focus on the first control in tab order that takes it.
    void focusFirst();
    // Tab (forward) or Shift+Tab: the next control in tab order that takes the focus,
    // wrapping around; false when none does.
    bool moveFocus(bool forward);
    void clicked(int controlId);
    void destroyed();
};

// The form of a window or of any control in it, or null for other windows.
Form::Native* nativeOf(HWND window);

} // namespace platform
