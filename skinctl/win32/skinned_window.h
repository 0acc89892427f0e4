// A platform window dressed in a skin on Windows: frameless, the whole window its own
// client, the skin's frame composed around the form's client area, title-bar buttons
// with their looks, the window menu, and the controls in the skin's look.
//
// It lives with the top-level window (a subclass of it) and owns the decoded skin, so
// everything it hands the controls lasts exactly as long as the window.
#pragma once

#include "skinctl/compose/prepared_skin.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/title_bar.h"
#include "skinctl/compose/window_frame.h"
#include "skinctl/compose/window_menu.h"
#include "skinctl/core/model.h"
#include "skinctl/core/text_box_outline.h"
#include "skinctl/win32/aside_bitmap.h"
#include "skinctl/win32/push_button_look.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Form;
}

namespace skinctl::win32 {

// The window's style once dressed: no caption or sizing border of Windows' own, but the
// system menu and the minimize box, so the taskbar, Alt+Tab and Alt+F4 behave as for any
// window.
DWORD dressedStyle(DWORD style);

class SkinnedWindow {
public:
    // `model` must have a window element (compose::windowElement); the form's window
    // should still be hidden.
    SkinnedWindow(platform::Form& form, SkinModel model);
    ~SkinnedWindow();
    SkinnedWindow(const SkinnedWindow&) = delete;
    SkinnedWindow& operator=(const SkinnedWindow&) = delete;

    // The skin a window, or any window inside it, wears; null when it wears none.
    static SkinnedWindow* of(HWND window);

    HWND window() const { return window_; }
    HWND clientArea() const { return clientArea_; }
    const SkinModel& model() const { return model_; }
    const compose::PreparedSkin& skin() const { return prepared_; }
    const compose::WindowFrame& frame() const { return frame_; }
    const compose::ButtonFaces& buttonFaces() const { return faces_; }
    int dpi() const { return dpi_; }
    compose::Scale scale() const { return compose::Scale::fromDpi(dpi_); }
    // The window in layout pixels: the form's client area and the skin's margins.
    Size layoutSize() const;

    // A control's size in the design, layout pixels; none for one without a place.
    std::optional<Size> designSize(HWND control) const;
    // What the skin keeps of a push button it dressed; null for any other window.
    DressedButton* dressedButton(HWND button) const;

    // The title bar's behaviour: its buttons with their names, places (layout pixels) and
    // whether the window offers them, for assistive technology too.
    const compose::TitleBar& titleBar() const { return titleBar_; }
    // A point of the window in device pixels as layout pixels.
    compose::Point layoutPoint(POINT device) const;
    // The title-bar button (m_Type) at a point of the window (device pixels), or none.
    std::optional<std::int32_t> titleButtonAt(POINT point) const;
    // A title-bar button's place in the window, device pixels.
    RECT titleButtonPlace(std::int32_t type) const;
    compose::FrameState frameState() const;
    // A title-bar button clicked other than by the pointer (assistive technology).
    void clickTitleButton(std::int32_t type);

    // The composed window, in pieces, for the present state; valid until the state changes.
    const compose::WindowFrame::Pieces& pieces() const;
    // Paints the composition under a control (a child of the window at any depth) into
    // its device context at the control's own origin.
    void paintGround(HDC dc, HWND control) const;
    // The same for the part `part` (device pixels) of a control, at the context's origin.
    void paintGround(HDC dc, HWND control, RECT part) const;
    // The composition under a control, as a buffer of the control's size.
    compose::PixelBuffer groundOf(HWND control) const;

    // Opens the window menu below the orb, as Alt+Space does.
    void openWindowMenu();
    // The menu's Move: the arrow keys and the pointer move the window until Enter or a
    // click; Esc puts it back. Returns when the move has ended.
    void moveByKeysAndPointer();

    // The window's own messages, and those of its client area; true when handled.
    bool windowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool clientAreaMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    Rect placeOf(HWND control) const; // its client area in the window
    void applyGeometry();
    void paintWindow(HDC dc) const;
    // The whole window as it looks now, its controls included, into `dc` at the window's
    // origin; `focusTo`, when it is a button, drawn with the focus it is about to take.
    void printWhole(HDC dc, HWND focusTo) const;
    // The first frame: the whole window drawn aside as the show is about to reveal it, then
    // put on the window in one copy at its first activation or paint once visible, so that
    // the first frame to reach the screen is the finished window. True when presented now.
    void drawFirstFrame();
    bool presentFirstFrame();
    void repaintFrame();
    void carryOut(const compose::TitleAction& action);
    void runMenuCommand(compose::MenuCommand command);
    // Where the window, of that outer size, opens on its monitor (screen coordinates).
    std::optional<POINT> openingPlace(SIZE outer) const;
    void placeOnScreen();
    // The frame follows a pointer or key event, repainted only where its look changed.
    template <class Input> void follow(Input input);

    platform::Form& form_;
    SkinModel model_;
    compose::PreparedSkin prepared_;
    compose::WindowFrame frame_;
    compose::ButtonFaces faces_;
    HWND window_;
    HWND clientArea_;
    int dpi_ = 96;
    Text caption_; // the window's text, drawn in the title capsule
    HFONT captionFont_ = nullptr;
    HBRUSH fieldBrush_ = nullptr; // the text boxes' ground
    HFONT menuFont_ = nullptr;
    compose::TitleBar titleBar_;
    bool active_ = true;
    bool trackingLeave_ = false;
    bool placed_ = false;
    std::unique_ptr<AsideBitmap> firstFrame_; // until it is presented
    compose::FrameState firstFrameState_{};
    bool presented_ = false;
    bool inPaint_ = false; // in the window's BeginPaint, which may ask for the erase
    bool settled_ = false; // the buttons' looks checked against their states after the first activation
    std::vector<std::unique_ptr<DressedButton>> buttons_;
};

} // namespace skinctl::win32
