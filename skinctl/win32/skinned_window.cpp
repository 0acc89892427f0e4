#include "skinctl/win32/skinned_window.h"

#include "platform/form.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/window_subclass.h"
#include "skinctl/skin_face.h"
#include "skinctl/win32/accessible_skinned_window.h"
#include "skinctl/compose/window_move.h"
#include "skinctl/core/placement.h"
#include "skinctl/win32/composed_pixels.h"
#include "skinctl/win32/frameless.h"
#include "skinctl/win32/modal_loop.h"
#include "skinctl/win32/push_button_look.h"
#include "skinctl/win32/text_box_look.h"
#include "skinctl/win32/window_menu.h"

#include <windowsx.h>

namespace skinctl::win32 {
namespace {

// The dressed windows of this process with their skins. Looked up at every paint of every
// control, so kept here rather than as a window property, which under wine is a round trip
// to the window server at each read.
std::vector<std::pair<HWND, SkinnedWindow*>>& dressedWindows()
{
    static std::vector<std::pair<HWND, SkinnedWindow*>> dressed;
    return dressed;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data)
{
    auto* skin = reinterpret_cast<SkinnedWindow*>(data);
    if (message == WM_NCDESTROY) {
        platform::win32::removeWindowSubclass(window, windowProcedure);
        delete skin;
        return platform::win32::defSubclassProc(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (skin->windowMessage(message, wParam, lParam, result))
        return result;
    return platform::win32::defSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK clientAreaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data)
{
    if (message == WM_NCDESTROY) {
        platform::win32::removeWindowSubclass(window, clientAreaProcedure);
        return platform::win32::defSubclassProc(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (reinterpret_cast<SkinnedWindow*>(data)->clientAreaMessage(message, wParam, lParam, result))
        return result;
    return platform::win32::defSubclassProc(window, message, wParam, lParam);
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
      dpi_(platform::win32::dpi(form)), caption_(form.caption()),
      titleBar_(frame_, layoutSize(), static_cast<std::int32_t>(GetDoubleClickTime()))
{
    dressedWindows().emplace_back(window_, this);
    platform::win32::setWindowSubclass(window_, windowProcedure, reinterpret_cast<DWORD_PTR>(this));
    platform::win32::setWindowSubclass(clientArea_, clientAreaProcedure, reinterpret_cast<DWORD_PTR>(this));
    // Changed while the window is hidden, so no frame of Windows' own ever shows.
    SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(dressedStyle(GetWindowLongW(window_, GWL_STYLE))));
    captionFont_ = createCaptionFont(dpi_);
    menuFont_ = platform::win32::createMessageFont(dpi_);
    applyGeometry();

    const TextBoxColours colours = textBoxColours(model_);
    fieldBrush_ = CreateSolidBrush(colours.field.value);
    for (const platform::ControlDesign& control : form.controls()) {
        HWND window = platform::win32::control(form, control.name);
        if (!window)
            continue;
        if (control.kind == platform::ControlKind::PushButton) {
            // Its text is the design's caption, as the form made it.
            buttons_.push_back(std::make_unique<DressedButton>(DressedButton{window, control.caption}));
            dressPushButton(*buttons_.back());
        } else if (control.kind == platform::ControlKind::TextBox) {
            dressTextBox(window);
        }
    }
    // Dressed before its first show (as Load does), the window is painted whole when it
    // shows; invalidating its controls' frames now would only paint them twice.
    if (IsWindowVisible(window_))
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

SkinnedWindow::~SkinnedWindow()
{
    std::erase_if(dressedWindows(), [&](const auto& entry) { return entry.second == this; });
    if (captionFont_)
        DeleteObject(captionFont_);
    if (menuFont_)
        DeleteObject(menuFont_);
    if (fieldBrush_)
        DeleteObject(fieldBrush_);
}

SkinnedWindow* SkinnedWindow::of(HWND window)
{
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    for (const auto& [dressed, skin] : dressedWindows())
        if (dressed == root)
            return skin;
    return nullptr;
}

Size SkinnedWindow::layoutSize() const
{
    const Edges& m = frame_.margins();
    const SIZE design = platform::win32::designClientSize(form_);
    return {design.cx + m.left + m.right, design.cy + m.top + m.bottom};
}

DressedButton* SkinnedWindow::dressedButton(HWND button) const
{
    for (const std::unique_ptr<DressedButton>& b : buttons_)
        if (b->window == button)
            return b.get();
    return nullptr;
}

std::optional<Size> SkinnedWindow::designSize(HWND control) const
{
    for (const platform::ControlDesign& c : form_.controls())
        if (c.place && platform::win32::control(form_, c.name) == control)
            return Size{platform::twipsToPixels(c.place->width), platform::twipsToPixels(c.place->height)};
    return std::nullopt;
}

void SkinnedWindow::applyGeometry()
{
    const compose::Scale s = scale();
    const Size layout = layoutSize();
    const Size device = s.device(layout);
    // Dressed before its first show, it moves to where it will open in the same call: each
    // move is a round trip to the window server.
    const std::optional<POINT> opening
        = placed_ || IsWindowVisible(window_) ? std::nullopt : openingPlace(SIZE{device.width, device.height});
    const POINT at = opening.value_or(POINT{0, 0});
    SetWindowPos(window_, nullptr, at.x, at.y, device.width, device.height,
                 (opening ? 0 : SWP_NOMOVE) | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    const Rect client = s.device(frame_.clientRect(layout));
    MoveWindow(clientArea_, client.left, client.top, client.width(), client.height(), TRUE);
}

compose::Point SkinnedWindow::layoutPoint(POINT device) const
{
    const compose::Scale s = scale();
    return {s.layout(device.x), s.layout(device.y)};
}

std::optional<std::int32_t> SkinnedWindow::titleButtonAt(POINT point) const
{
    return titleBar_.buttonAt(layoutPoint(point));
}

RECT SkinnedWindow::titleButtonPlace(std::int32_t type) const
{
    for (const compose::TitleButtonInfo& button : titleBar_.buttons())
        if (button.type == type)
            return rectOf(scale().device(button.place));
    return RECT{};
}

compose::FrameState SkinnedWindow::frameState() const
{
    return titleBar_.state(active_);
}

const compose::WindowFrame::Pieces& SkinnedWindow::pieces() const
{
    const compose::FrameRequest request{layoutSize(), scale(), frameState(), caption_,
                                        compose::FontRequest{u"", 0, 700}};
    return *frame_.composePieces(request).pieces;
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
    const Rect place = placeOf(control);
    blitPieces(dc, pieces(), place, POINT{0, 0});
}

void SkinnedWindow::paintGround(HDC dc, HWND control, RECT part) const
{
    const Rect whole = placeOf(control);
    const Rect inside{whole.left + part.left, whole.top + part.top, whole.left + part.right, whole.top + part.bottom};
    blitPieces(dc, pieces(), inside, POINT{0, 0});
}

compose::PixelBuffer SkinnedWindow::groundOf(HWND control) const
{
    compose::PixelBuffer ground = compose::WindowFrame::cutOut(pieces(), placeOf(control));
    ground.left = ground.top = 0; // the control's own buffer from here on
    return ground;
}

void SkinnedWindow::paintWindow(HDC dc) const
{
    const compose::WindowFrame::Pieces& window = pieces();
    const Size size = scale().device(layoutSize());
    blitPieces(dc, window, Rect{0, 0, size.width, size.height}, POINT{0, 0});
    drawRuns(dc, window.text, captionFont_);
}

void SkinnedWindow::printWhole(HDC dc, HWND focusTo) const
{
    paintWindow(dc);
    // Each window's client area at its place, clipped to it. Visible by their own style:
    // the window itself may still be hidden.
    const auto print = [&](HWND part, bool pushButton) {
        RECT client{};
        GetClientRect(part, &client);
        POINT origin{0, 0};
        MapWindowPoints(part, window_, &origin, 1);
        const int saved = SaveDC(dc);
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
        IntersectClipRect(dc, 0, 0, client.right, client.bottom);
        // A button is drawn here rather than asked to print: its own printing clips to its
        // client rectangle in device coordinates, which the moved origin would shift away.
        const DressedButton* button = pushButton ? dressedButton(part) : nullptr;
        compose::ButtonState state = button ? buttonStateNow(*button) : compose::ButtonState{};
        state.focused = state.focused || part == focusTo;
        if (!button || !printPushButton(*this, dc, part, state))
            SendMessageW(part, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        RestoreDC(dc, saved);
    };
    print(clientArea_, false); // the ground and the labels drawn on it
    for (const platform::ControlDesign& control : form_.controls()) {
        HWND part = platform::win32::control(form_, control.name);
        if (!part || !(GetWindowLongW(part, GWL_STYLE) & WS_VISIBLE))
            continue;
        if (control.kind == platform::ControlKind::TextBox) {
            RECT outer{};
            GetWindowRect(part, &outer);
            MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&outer), 2);
            const int saved = SaveDC(dc);
            SetViewportOrgEx(dc, outer.left, outer.top, nullptr);
            paintTextBoxOutline(part, dc);
            RestoreDC(dc, saved);
        }
        print(part, control.kind == platform::ControlKind::PushButton);
    }
}

void SkinnedWindow::drawFirstFrame()
{
    RECT frame{};
    GetWindowRect(window_, &frame);
    firstFrame_ = std::make_unique<AsideBitmap>(nullptr, frame.right - frame.left, frame.bottom - frame.top);
    firstFrameState_ = frameState();
    // The show's activation then gives the focus to the form's first control.
    HWND focusTo = GetFocus();
    if (!focusTo || !IsChild(window_, focusTo)) {
        const std::optional<std::size_t> first = form_.firstToFocus();
        focusTo = first ? platform::win32::control(form_, form_.controls()[*first].name) : nullptr;
    }
    if (*firstFrame_)
        printWhole(firstFrame_->dc(), focusTo);
    else
        firstFrame_.reset();
}

bool SkinnedWindow::presentFirstFrame()
{
    if (presented_ || !IsWindowVisible(window_))
        return false;
    presented_ = true;
    const std::unique_ptr<AsideBitmap> drawn = std::move(firstFrame_);
    RECT frame{};
    GetWindowRect(window_, &frame);
    if (!drawn || IsIconic(window_) || drawn->width() != frame.right - frame.left
        || drawn->height() != frame.bottom - frame.top)
        return false; // painted as at any other time
    // Over the controls' places too, in one copy: the window's surface never holds the
    // frame without its controls (wine shows each paint's part as soon as it is done).
    HDC dc = GetDCEx(window_, nullptr, DCX_WINDOW | DCX_CACHE);
    drawn->copyTo(dc, 0, 0);
    ReleaseDC(window_, dc);
    // What they would paint is on the screen already, but for what changed since it was
    // drawn: the frame's activation and the focus.
    RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME | RDW_ALLCHILDREN);
    if (frameState() != firstFrameState_)
        repaintFrame();
    if (HWND focus = GetFocus(); focus && IsChild(window_, focus))
        RedrawWindow(focus, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    return true;
}

void SkinnedWindow::repaintFrame()
{
    // The client area's ground does not change with the frame's state.
    InvalidateRect(window_, nullptr, FALSE);
}

template <class Input> void SkinnedWindow::follow(Input input)
{
    const compose::FrameState before = frameState();
    const compose::TitleAction action = input();
    if (frameState() != before)
        repaintFrame();
    carryOut(action);
}

void SkinnedWindow::clickTitleButton(std::int32_t type)
{
    carryOut(titleBar_.click(type));
    repaintFrame();
}

void SkinnedWindow::carryOut(const compose::TitleAction& action)
{
    switch (action.kind) {
    case compose::TitleAction::None:
        return;
    case compose::TitleAction::Close:
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    case compose::TitleAction::Minimize:
        ShowWindow(window_, SW_MINIMIZE);
        return;
    case compose::TitleAction::StartDrag:
        // Windows' own move, as a press on HTCAPTION starts it.
        ReleaseCapture();
        SendMessageW(window_, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
        return;
    case compose::TitleAction::OpenMenu:
        break;
    }
    const Size at = scale().device(Size{action.at.x, action.at.y});
    POINT anchor{at.width, at.height};
    ClientToScreen(window_, &anchor);
    // The menu closes when the user clicks elsewhere only if its owner is in front.
    SetForegroundWindow(window_);
    const WindowMenuLook look{&prepared_, compose::windowElement(model_), scale(), menuFont_, captionFont_};
    const WindowMenuResult chosen
        = runWindowMenu(window_, anchor, {IsIconic(window_) != FALSE}, action.byKeyboard, look);
    titleBar_.leave();
    repaintFrame();
    if (chosen.command) {
        runMenuCommand(*chosen.command);
    } else if (chosen.pressOutside) {
        // Only a press on the orb is passed on, so that a second press there closes the
        // window as a double-click; elsewhere it only closed the menu, as menus do.
        POINT at = *chosen.pressOutside;
        ScreenToClient(window_, &at);
        const compose::Point p = layoutPoint(at);
        if (titleBar_.buttonAt(p) == std::int32_t(compose::TitleButton::WindowMenu))
            follow([&] { return titleBar_.press(p, compose::PointerButton::Left, chosen.pressTime); });
    }
}

void SkinnedWindow::runMenuCommand(compose::MenuCommand command)
{
    switch (command) {
    case compose::MenuCommand::Restore:
        ShowWindow(window_, SW_RESTORE);
        break;
    case compose::MenuCommand::Move:
        moveByKeysAndPointer();
        break;
    case compose::MenuCommand::Minimize:
        ShowWindow(window_, SW_MINIMIZE);
        break;
    case compose::MenuCommand::Close:
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
}

void SkinnedWindow::openWindowMenu()
{
    carryOut(titleBar_.key(compose::TitleKey::AltSpace));
}

void SkinnedWindow::moveByKeysAndPointer()
{
    RECT frame{};
    GetWindowRect(window_, &frame);
    POINT pointer{};
    GetCursorPos(&pointer);
    compose::WindowMove move({frame.left, frame.top}, {pointer.x, pointer.y}, scale().device(compose::moveStep));
    const auto place = [&] {
        const compose::Point p = move.place();
        SetWindowPos(window_, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    SetCapture(window_);
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
    compose::WindowMove::Outcome outcome = compose::WindowMove::Outcome::Moving;
    // As Windows' own move: the keys go to the move, not the focused control.
    runModalLoop([&] { return outcome == compose::WindowMove::Outcome::Moving && GetCapture() == window_; },
                 [&](const MSG& message) {
                     switch (message.message) {
                     case WM_KEYDOWN:
                     case WM_SYSKEYDOWN: {
                         std::optional<compose::MoveKey> key;
                         switch (message.wParam) {
                         case VK_LEFT: key = compose::MoveKey::Left; break;
                         case VK_RIGHT: key = compose::MoveKey::Right; break;
                         case VK_UP: key = compose::MoveKey::Up; break;
                         case VK_DOWN: key = compose::MoveKey::Down; break;
                         case VK_RETURN: key = compose::MoveKey::Enter; break;
                         case VK_ESCAPE: key = compose::MoveKey::Escape; break;
                         default: break;
                         }
                         if (key) {
                             outcome = move.key(*key);
                             place();
                         }
                         return true;
                     }
                     case WM_MOUSEMOVE:
                         GetCursorPos(&pointer);
                         move.pointer({pointer.x, pointer.y});
                         place();
                         return true;
                     case WM_LBUTTONDOWN:
                     case WM_RBUTTONDOWN:
                     case WM_LBUTTONDBLCLK:
                         outcome = move.click();
                         return true;
                     default:
                         return false;
                     }
                 });
    if (GetCapture() == window_)
        ReleaseCapture();
    SetCursor(previous);
}

std::optional<POINT> SkinnedWindow::openingPlace(SIZE outer) const
{
    // Centred on the work area, and never with the title bar off it (a monitor smaller
    // than the window at its DPI).
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return std::nullopt;
    const RECT& w = monitor.rcWork;
    const Rect place = centredOnWorkArea({outer.cx, outer.cy}, Rect{w.left, w.top, w.right, w.bottom});
    return POINT{place.left, place.top};
}

void SkinnedWindow::placeOnScreen()
{
    RECT frame{};
    GetWindowRect(window_, &frame);
    const std::optional<POINT> place = openingPlace(SIZE{frame.right - frame.left, frame.bottom - frame.top});
    if (!place || (place->x == frame.left && place->y == frame.top))
        return; // there already
    SetWindowPos(window_, nullptr, place->x, place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
        // Dragging by the caption moves the window (Windows' own move); the buttons and the
        // client area are ours.
        result = titleBar_.onCaption(layoutPoint(point)) ? HTCAPTION : HTCLIENT;
        return true;
    }
    case WM_NCRBUTTONUP:
    case WM_RBUTTONUP: {
        POINT point = pointOf(lParam);
        if (message == WM_NCRBUTTONUP)
            ScreenToClient(window_, &point);
        const compose::Point p = layoutPoint(point);
        if (message == WM_NCRBUTTONUP && wParam != HTCAPTION)
            return false;
        follow([&] { return titleBar_.release(p, compose::PointerButton::Right); });
        result = 0;
        return true;
    }
    case WM_ERASEBKGND:
        if (!inPaint_)
            presentFirstFrame();
        result = 1; // the composition covers every pixel
        return true;
    case WM_NCPAINT:
        result = 0; // the whole window is client area (WM_NCCALCSIZE): the skin paints it all
        return true;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        inPaint_ = true;
        HDC dc = BeginPaint(window_, &paint);
        inPaint_ = false;
        if (!presentFirstFrame())
            paintWindow(dc);
        // Under wine the end of a paint is also when the window's new pixels are sent to the
        // screen, before the thread next waits for a message.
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
        result = platform::win32::defSubclassProc(window_, message, wParam, lParam);
        if (lParam)
            caption_ = reinterpret_cast<const char16_t*>(lParam);
        repaintFrame();
        return true;
    case WM_NCACTIVATE:
        if (active_ != (wParam != FALSE)) {
            active_ = wParam != FALSE;
            repaintFrame();
        }
        // The first activation comes as soon as the window shows, before its paints: the
        // first frame goes on now, in a paint of the window's own.
        if (!presented_ && IsWindowVisible(window_))
            UpdateWindow(window_);
        return false;
    case WM_ACTIVATE:
        // The form gives the focus to a control; a button drawn in the first frame with a
        // focus it did not then take is drawn again.
        result = platform::win32::defSubclassProc(window_, message, wParam, lParam);
        if (presented_ && !settled_ && LOWORD(wParam) != WA_INACTIVE) {
            settled_ = true;
            for (const std::unique_ptr<DressedButton>& b : buttons_)
                if (b->window && b->shown != buttonStateNow(*b))
                    InvalidateRect(b->window, nullptr, FALSE);
        }
        return true;
    case WM_MOUSEMOVE: {
        if (!trackingLeave_) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
            trackingLeave_ = TrackMouseEvent(&track) != FALSE;
        }
        const compose::Point p = layoutPoint(pointOf(lParam));
        follow([&] { return titleBar_.move(p); });
        result = 0;
        return true;
    }
    case WM_MOUSELEAVE:
        trackingLeave_ = false;
        follow([&] { return titleBar_.leave(); });
        result = 0;
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const compose::Point p = layoutPoint(pointOf(lParam));
        if (!titleBar_.buttonAt(p))
            return false;
        const LONG time = GetMessageTime();
        follow([&] { return titleBar_.press(p, compose::PointerButton::Left, time); });
        if (titleBar_.pressed() && IsWindow(window_))
            SetCapture(window_); // the release counts only over the button it went down on
        result = 0;
        return true;
    }
    case WM_LBUTTONUP: {
        // Released after the title bar has seen the release: losing the capture lets go of
        // the button without a click.
        const compose::Point p = layoutPoint(pointOf(lParam));
        follow([&] { return titleBar_.release(p, compose::PointerButton::Left); });
        if (GetCapture() == window_)
            ReleaseCapture();
        result = 0;
        return true;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window_ && titleBar_.pressed()) {
            titleBar_.cancel();
            repaintFrame();
        }
        return false;
    case WM_SHOWWINDOW:
        if (wParam && !placed_) {
            placed_ = true;
            placeOnScreen();
            // Still hidden, and as the show will reveal it but for the focus.
            drawFirstFrame();
        }
        return false;
    case WM_SYSCOMMAND:
        // Alt+Space: our window menu, not Windows' own.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == VK_SPACE) {
            carryOut(titleBar_.key(compose::TitleKey::AltSpace));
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
        result = platform::win32::defSubclassProc(window_, message, wParam, lParam);
        if (captionFont_)
            DeleteObject(captionFont_);
        captionFont_ = createCaptionFont(dpi_);
        if (menuFont_)
            DeleteObject(menuFont_);
        menuFont_ = platform::win32::createMessageFont(dpi_);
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
        paintGround(reinterpret_cast<HDC>(wParam), clientArea_);
        result = 1;
        return true;
    case WM_PRINTCLIENT:
        // The ground, then what the form draws on it.
        paintGround(reinterpret_cast<HDC>(wParam), clientArea_);
        result = platform::win32::defSubclassProc(clientArea_, message, wParam, lParam);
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
