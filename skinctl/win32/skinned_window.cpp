#include "skinctl/win32/skinned_window.h"

#include "platform/form.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_native.h"
#include "platform/win32/form_windows.h"
#include "skinctl/skin_face.h"
#include "skinctl/win32/accessible_skinned_window.h"
#include "skinctl/win32/composed_pixels.h"
#include "skinctl/win32/frameless.h"
#include "skinctl/win32/push_button_look.h"
#include "skinctl/win32/text_box_look.h"
#include "skinctl/win32/window_menu.h"

#include <commctrl.h>
#include <windowsx.h>

namespace skinctl::win32 {
namespace {

constexpr wchar_t skinProperty[] = L"skinctl.SkinnedWindow";
constexpr UINT_PTR subclassId = 0x5C1;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data)
{
    auto* skin = reinterpret_cast<SkinnedWindow*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, windowProcedure, subclassId);
        RemovePropW(window, skinProperty);
        delete skin;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (skin->windowMessage(message, wParam, lParam, result))
        return result;
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK clientAreaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data)
{
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, clientAreaProcedure, subclassId);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (reinterpret_cast<SkinnedWindow*>(data)->clientAreaMessage(message, wParam, lParam, result))
        return result;
    return DefSubclassProc(window, message, wParam, lParam);
}

// The message font in bold, as the caption is drawn on Linux.
HFONT createCaptionFont(int dpi)
{
    HFONT message = platform::win32::createMessageFont(dpi);
    LOGFONTW font{};
    GetObjectW(message, sizeof font, &font);
    DeleteObject(message);
    font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

POINT pointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

RECT rectOf(const Rect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

} // namespace

DWORD dressedStyle(DWORD style)
{
    return (style & ~(WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX)) | WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX
           | WS_CLIPCHILDREN;
}

SkinnedWindow::SkinnedWindow(platform::Form& form, SkinModel model)
    : form_(form), model_(std::move(model)), prepared_(model_),
      frame_(prepared_, *compose::windowElement(model_)), faces_(prepared_),
      window_(platform::win32::window(form)), clientArea_(platform::win32::clientArea(form)),
      dpi_(platform::win32::dpi(form)), caption_(form.caption())
{
    SetPropW(window_, skinProperty, this);
    SetWindowSubclass(window_, windowProcedure, subclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(clientArea_, clientAreaProcedure, subclassId, reinterpret_cast<DWORD_PTR>(this));
    // Changed while the window is hidden, so no frame of Windows' own ever shows.
    SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(dressedStyle(GetWindowLongW(window_, GWL_STYLE))));
    captionFont_ = createCaptionFont(dpi_);
    applyGeometry();

    const TextBoxColours colours = textBoxColours(model_);
    fieldBrush_ = CreateSolidBrush(colours.field.value);
    for (const platform::Form::Native::Control& control : form.native().controls) {
        if (!control.window)
            continue;
        if (control.kind == platform::ControlKind::PushButton)
            dressPushButton(control.window);
        else if (control.kind == platform::ControlKind::TextBox)
            dressTextBox(control.window);
    }
    // Dressed before its first show (as Load does), the window is painted whole when it
    // shows; invalidating its controls' frames now would only paint them twice.
    if (IsWindowVisible(window_))
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

SkinnedWindow::~SkinnedWindow()
{
    if (captionFont_)
        DeleteObject(captionFont_);
    if (fieldBrush_)
        DeleteObject(fieldBrush_);
}

SkinnedWindow* SkinnedWindow::of(HWND window)
{
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    return root ? static_cast<SkinnedWindow*>(GetPropW(root, skinProperty)) : nullptr;
}

Size SkinnedWindow::layoutSize() const
{
    const Edges& m = frame_.margins();
    const platform::Form::Native& n = form_.native();
    return {n.designWidth + m.left + m.right, n.designHeight + m.top + m.bottom};
}

std::optional<Size> SkinnedWindow::designSize(HWND control) const
{
    for (const platform::Form::Native::Control& c : form_.native().controls)
        if (c.window == control && c.place)
            return Size{platform::twipsToPixels(c.place->width), platform::twipsToPixels(c.place->height)};
    return std::nullopt;
}

void SkinnedWindow::applyGeometry()
{
    const compose::Scale s = scale();
    const Size layout = layoutSize();
    const Size device = s.device(layout);
    SetWindowPos(window_, nullptr, 0, 0, device.width, device.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const Rect client = s.device(frame_.clientRect(layout));
    MoveWindow(clientArea_, client.left, client.top, client.width(), client.height(), TRUE);
}

std::optional<std::int32_t> SkinnedWindow::titleButtonAt(POINT point) const
{
    std::optional<std::int32_t> hit;
    for (const compose::Decoration& button : frame_.titleButtons(layoutSize())) {
        const Rect r = scale().device(button.place);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            hit = button.type; // the last drawn is the one on top
    }
    return hit;
}

RECT SkinnedWindow::titleButtonPlace(std::int32_t type) const
{
    for (const compose::Decoration& button : frame_.titleButtons(layoutSize()))
        if (button.type == type)
            return rectOf(scale().device(button.place));
    return RECT{};
}

compose::FrameState SkinnedWindow::frameState() const
{
    compose::FrameState state;
    state.active = active_;
    state.hovered = hovered_;
    if (held_ && hovered_ == held_)
        state.pressed = held_;
    return state;
}

const compose::Composition& SkinnedWindow::composition() const
{
    const compose::FrameRequest request{layoutSize(), scale(), frameState(), caption_,
                                        compose::FontRequest{u"", 0, 700}};
    return *frame_.compose(request).composition;
}

Rect SkinnedWindow::placeOf(HWND control) const
{
    RECT client{};
    GetClientRect(control, &client);
    MapWindowPoints(control, window_, reinterpret_cast<POINT*>(&client), 2);
    return Rect{client.left, client.top, client.right, client.bottom};
}

void SkinnedWindow::paintGround(HDC dc, HWND control) const
{
    blitPixels(dc, composition().pixels, placeOf(control), POINT{0, 0});
}

compose::PixelBuffer SkinnedWindow::groundOf(HWND control) const
{
    return cutOut(composition().pixels, placeOf(control));
}

void SkinnedWindow::paintWindow(HDC dc) const
{
    const compose::Composition& composed = composition();
    blitPixels(dc, composed.pixels, POINT{0, 0});
    drawRuns(dc, composed.text, captionFont_);
}

void SkinnedWindow::repaintFrame()
{
    // The client area's ground does not change with the frame's state.
    InvalidateRect(window_, nullptr, FALSE);
}

void SkinnedWindow::setHovered(std::optional<std::int32_t> type)
{
    if (type == titleButton::maximize)
        type.reset(); // the window cannot grow, so its button answers no pointer
    if (hovered_ == type)
        return;
    hovered_ = type;
    repaintFrame();
}

void SkinnedWindow::clickTitleButton(std::int32_t type)
{
    switch (type) {
    case titleButton::close:
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case titleButton::minimize:
        ShowWindow(window_, SW_MINIMIZE);
        break;
    default:
        break;
    }
}

void SkinnedWindow::openWindowMenu()
{
    RECT orb = titleButtonPlace(titleButton::windowMenu);
    POINT at{orb.left, orb.bottom + 1};
    if (IsRectEmpty(&orb))
        at = POINT{0, scale().device(frame_.margins().top)};
    ClientToScreen(window_, &at);
    switch (showWindowMenu(window_, at, IsIconic(window_) != FALSE)) {
    case WindowMenuChoice::Restore:
        ShowWindow(window_, SW_RESTORE);
        break;
    case WindowMenuChoice::Move:
        // Windows' own move loop: the arrow keys or the pointer move the window until a
        // click or Enter.
        PostMessageW(window_, WM_SYSCOMMAND, SC_MOVE, 0);
        break;
    case WindowMenuChoice::Minimize:
        ShowWindow(window_, SW_MINIMIZE);
        break;
    case WindowMenuChoice::Close:
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case WindowMenuChoice::None:
        break;
    }
}

bool SkinnedWindow::windowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_NCCALCSIZE:
        // The whole window is client area: the skin draws the frame.
        result = 0;
        return true;
    case WM_NCHITTEST: {
        POINT point = pointOf(lParam);
        ScreenToClient(window_, &point);
        if (titleButtonAt(point))
            result = HTCLIENT;
        else if (point.y >= 0 && point.y < scale().device(frame_.margins().top))
            result = HTCAPTION; // dragging by the title bar moves the window
        else
            result = HTCLIENT;
        return true;
    }
    case WM_NCRBUTTONUP:
        if (wParam == HTCAPTION) {
            openWindowMenu();
            result = 0;
            return true;
        }
        return false;
    case WM_ERASEBKGND:
        result = 1; // the composition covers every pixel
        return true;
    case WM_NCPAINT:
        result = 0; // the whole window is client area (WM_NCCALCSIZE): the skin paints it all
        return true;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        paintWindow(dc);
        EndPaint(window_, &paint);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        paintWindow(reinterpret_cast<HDC>(wParam));
        result = 0;
        return true;
    case WM_SETTEXT:
        // The caption is part of the composition, which is keyed by it.
        result = DefSubclassProc(window_, message, wParam, lParam);
        if (lParam)
            caption_ = reinterpret_cast<const char16_t*>(lParam);
        repaintFrame();
        return true;
    case WM_NCACTIVATE:
        if (active_ != (wParam != FALSE)) {
            active_ = wParam != FALSE;
            repaintFrame();
        }
        return false;
    case WM_MOUSEMOVE:
        if (!trackingLeave_) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
            trackingLeave_ = TrackMouseEvent(&track) != FALSE;
        }
        setHovered(titleButtonAt(pointOf(lParam)));
        if (held_)
            repaintFrame();
        result = 0;
        return true;
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        setHovered(std::nullopt);
        result = 0;
        return true;
    case WM_LBUTTONDOWN: {
        const std::optional<std::int32_t> type = titleButtonAt(pointOf(lParam));
        if (!type || *type == titleButton::maximize)
            return false;
        if (*type == titleButton::windowMenu) {
            openWindowMenu(); // as the button goes down, as a window menu does
        } else {
            held_ = type;
            SetCapture(window_);
            repaintFrame();
        }
        result = 0;
        return true;
    }
    case WM_LBUTTONUP: {
        if (!held_)
            return false;
        const std::int32_t type = *held_;
        held_.reset();
        ReleaseCapture();
        repaintFrame();
        if (titleButtonAt(pointOf(lParam)) == type)
            clickTitleButton(type);
        result = 0;
        return true;
    }
    case WM_CAPTURECHANGED:
        if (held_ && reinterpret_cast<HWND>(lParam) != window_) {
            held_.reset();
            repaintFrame();
        }
        return false;
    case WM_SYSCOMMAND:
        // Alt+Space: our window menu, not Windows' own.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == VK_SPACE) {
            openWindowMenu();
            result = 0;
            return true;
        }
        return false;
    case WM_GETOBJECT:
        // The title-bar buttons have no windows: the window's own object tells of them.
        if (!platform::win32::asksForClientObject(lParam))
            return false;
        result = platform::win32::answerClientObject(window_, wParam, accessibleSkinnedWindow(window_));
        return result != 0;
    case WM_DPICHANGED: {
        // The new DPI first, as the text boxes' borders follow it while the form lays its
        // controls out anew; then the frame follows the form.
        dpi_ = HIWORD(wParam);
        result = DefSubclassProc(window_, message, wParam, lParam);
        if (captionFont_)
            DeleteObject(captionFont_);
        captionFont_ = createCaptionFont(dpi_);
        frame_.forget();
        applyGeometry();
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return true;
    }
    default:
        return false;
    }
}

bool SkinnedWindow::clientAreaMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_NCPAINT:
        if (!frameless(clientArea_))
            return false;
        result = 0;
        return true;
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
        paintGround(reinterpret_cast<HDC>(wParam), clientArea_);
        result = 1;
        return true;
    case WM_CTLCOLOREDIT: {
        const TextBoxColours colours = textBoxColours(model_);
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colours.border.value);
        SetBkColor(dc, colours.field.value);
        result = reinterpret_cast<LRESULT>(fieldBrush_);
        return true;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_BUTTON || !drawPushButton(*this, *item))
            return false;
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

} // namespace skinctl::win32

namespace skinctl {

bool wearsSkin(const platform::Form& form)
{
    return win32::SkinnedWindow::of(platform::win32::window(form)) != nullptr;
}

bool dress(platform::Form& form, SkinModel model)
{
    if (!compose::windowElement(model))
        return false;
    new win32::SkinnedWindow(form, std::move(model)); // owned by the window it dresses
    return true;
}

} // namespace skinctl
