// A form's window dressed in a skin on Windows: frameless, with the skin's frame, title
// capsule, caption and title-bar buttons composed around the client area, the client area
// tiled, the push buttons and labels in the skin's looks, the text boxes white with a thin
// navy border.
//
// It is kept by the window it dresses (destroyed with it) and owns the decoded skin, so
// everything it hands out lasts exactly as long as the window.
#pragma once

#include "skinctl/compose/prepared_skin.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/window_frame.h"
#include "skinctl/core/model.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace platform {
class Form;
}

namespace skinctl::win32 {

class SkinnedWindow {
public:
    // Dresses the form's window, which should still be hidden so that it never shows
    // unskinned. `model` must have a window element (compose::windowElement).
    SkinnedWindow(platform::Form& form, SkinModel model);
    ~SkinnedWindow();
    SkinnedWindow(const SkinnedWindow&) = delete;
    SkinnedWindow& operator=(const SkinnedWindow&) = delete;

    // The skin a window wears, or null.
    static SkinnedWindow* of(HWND window);

    const compose::WindowFrame& frame() const { return frame_; }
    compose::Scale scale() const { return scale_; }
    // The window's size in the skin's layout pixels.
    Size layoutSize() const { return layoutSize_; }

    // Puts the composed frame's pixels (with its caption) into `dc`, whose origin is the
    // window's top-left corner.
    void paintWindow(HDC dc);

private:
    static LRESULT CALLBACK windowProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK clientAreaProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    static LRESULT CALLBACK buttonProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    void layOut();
    void compose();
    void dressLabels();
    void dressControls();
    void drawButton(const DRAWITEMSTRUCT& item);
    std::optional<std::int32_t> titleButtonAt(POINT windowPoint) const;
    void pressTitleButton(std::int32_t type);
    // The Arabic window menu (restore, move, minimize, close) at a screen point.
    void showWindowMenu(POINT at);
    void setState(const compose::FrameState& state);

    SkinModel model_;
    compose::PreparedSkin prepared_;
    compose::WindowFrame frame_;
    compose::ButtonFaces buttonFaces_;
    HWND window_;
    HWND clientArea_;
    Size clientLayout_;
    Size layoutSize_;
    compose::Scale scale_;
    int dpi_ = 96;
    compose::FrameState state_;
    // The composed window with its caption drawn, as a DIB selected into a memory DC.
    HDC canvas_ = nullptr;
    HBITMAP canvasBitmap_ = nullptr;
    HGDIOBJ canvasPrevious_ = nullptr;
    bool composed_ = false;
    bool trackingLeave_ = false;
    std::vector<HWND> textBoxes_;
    HWND hoveredButton_ = nullptr;
};

} // namespace skinctl::win32
