// The Win32 backend of a form, for the backend's own files: its windows, font and icons.
// Faces of outside libraries use platform/win32/form_windows.h.
#pragma once

#include "platform/form.h"
#include "platform/form_backend.h"
#include "platform/win32/windowless_control.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win32 {

class WindowFormBackend final : public FormBackend {
public:
    struct Control {
        std::u16string name;
        ControlKind kind;
        std::optional<Placement> place;
        HWND window = nullptr; // null for objects without place and for drawn controls
        std::shared_ptr<WindowlessControl> drawn; // a control the client area draws
    };

    explicit WindowFormBackend(Form& form) : form(&form) {}
    ~WindowFormBackend() override;

    void createWindow(const WindowDesign& design) override;
    std::shared_ptr<Dispatch> createControl(const ControlDesign& design, std::size_t index) override;
    void controlsCreated() override;
    void labelControl(const ControlDesign& label, std::size_t labelIndex, std::size_t target) override;
    std::int32_t handle() const override;
    std::u16string text(std::size_t box) const override;
    void setText(std::size_t box, std::u16string_view text) override;
    void show() override;
    bool takesFocus(std::size_t control) const override;
    void focus(std::size_t control, FocusMove move) override;
    std::optional<std::size_t> focused() const override;

    Form* form = nullptr;
    HWND window = nullptr;     // the top-level window
    HWND clientArea = nullptr; // its child holding the controls at their design places
    std::vector<Control> controls; // in stored order; a control's id is 1 + its index
    int designWidth = 0; // the client area in pixels at 96 dpi
    int designHeight = 0;
    int dpi = 96;
    HFONT font = nullptr;
    int fontDpi = 0; // the DPI the font was made for
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    HWND lastFocus = nullptr; // restored when the window is activated again
    bool shownBefore = false;
    bool destroyedByForm = false; // the form, not the user, closes the window

    HWND control(std::u16string_view name) const;
    // A placed control's place in the client area, device pixels at the present DPI.
    RECT placeOf(const Control& control) const;
    // Paints the drawn controls that meet `area` (client area pixels) into its `dc`.
    void paintDrawn(HDC dc, const RECT& area) const;
    // Places the window and controls for the present DPI and sets the font.
    void layOut();
    void clicked(int controlId);
    void destroyed();
};

// The form backend of a window or of any control in it, or null for other windows.
WindowFormBackend* backendOf(HWND window);

} // namespace platform::win32
