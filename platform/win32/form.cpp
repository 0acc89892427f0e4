// The Win32 backend of the form: a top-level window and standard controls built from the
// design table.
#include "platform/form.h"
#include "platform/form_backend.h"

#include "platform/class_registry.h"
#include "platform/stored_resources.h"
#include "platform/window_handles.h"
#include "platform/win32/window_form_backend.h"
#include "platform/win32/accessible_form.h"
#include "platform/win32/accessible_push_button.h"
#include "platform/win32/com_dispatch.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text_box_window.h"
#include "platform/win32/window_icon.h"
#include "platform/win32/windows_text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

using win32::WindowFormBackend;

namespace {

constexpr wchar_t formClass[] = L"ZahlawiyaForm";
constexpr wchar_t clientAreaClass[] = L"ZahlawiyaClientArea";

// Fixed size: a caption with the system menu and the minimize box, no sizing border and
// no maximize box.
constexpr DWORD formStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD formExStyle = 0;

// A single-line box that centres its text in right-to-left reading order.
constexpr DWORD textBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL;
constexpr DWORD textBoxExStyle = WS_EX_CLIENTEDGE | WS_EX_RTLREADING;

constexpr DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD buttonExStyle = WS_EX_RTLREADING;

// A null name gives the module of the program itself, without adding a reference that would have
// to be released.
HINSTANCE instance()
{
    return GetModuleHandleW(nullptr);
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK clientAreaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The static's initializer runs once, however many forms are made. A failed registration is
// remembered as well, so later calls throw again without another attempt.
void registerWindowClasses()
{
    static const bool registered = [] {
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = formProcedure;
        form.hInstance = instance();
        form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A class may give a system colour in place of a brush handle, as the colour's index plus
        // one; the one keeps index 0 apart from a null brush.
        form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        form.lpszClassName = formClass;
        // The copy shares size, instance, cursor and background with the form's class, so only the
        // procedure and the name are set anew.
        WNDCLASSEXW client = form;
        client.lpfnWndProc = clientAreaProcedure;
        client.lpszClassName = clientAreaClass;
        return RegisterClassExW(&form) != 0 && RegisterClassExW(&client) != 0;
    }();
    if (!registered)
        throw std::runtime_error("cannot register the window classes");
}

// Null until WM_NCCREATE has stored the pointer, and again once the backend's destructor has
// cleared it. Callers must know that the window is of the form's class, since other classes may
// keep anything in this slot.
WindowFormBackend* backendOfFormWindow(HWND window)
{
    return reinterpret_cast<WindowFormBackend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool isFormWindow(HWND window)
{
    wchar_t name[32];
    // The buffer is longer than the form's class name, so a longer name cut to 31 characters
    // cannot pass for it.
    return GetClassNameW(window, name, 32) > 0 && std::wstring_view(name) == formClass;
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // createWindow passes the backend as the creation parameter. It is stored here because
    // messages sent later in the creation already look it up. The message then goes on to
    // DefWindowProcW, whose nonzero answer lets the creation continue.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* backend = static_cast<WindowFormBackend*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(backend));
        // Given before the window system's own window exists, the icons go to it with its
        // making, not as a change after it (under wine, each change sends them to X anew).
        if (backend && backend->bigIcon)
            SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(backend->bigIcon));
        if (backend && backend->smallIcon)
            SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(backend->smallIcon));
    }
    WindowFormBackend* n = backendOfFormWindow(window);
    // Some messages come before WM_NCCREATE, and others after the destructor has cleared the
    // pointer; both get the default handling.
    if (!n)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        // DestroyWindow sends WM_DESTROY before it returns, so destroyed() has already run when
        // this case ends.
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        n->destroyed();
        return 0;
    case WM_ACTIVATE:
        // The window keeps its focused control across deactivation, as a dialog does;
        // the default would move the focus to the window itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // If the focus is not in a child of this window, lastFocus keeps its earlier value.
            HWND focus = GetFocus();
            if (focus && IsChild(window, focus))
                n->lastFocus = focus;
            return 0;
        }
        [[fallthrough]];
    case WM_SETFOCUS:
        // The remembered control may be gone by now and its handle given to another window, so it
        // must both exist and still be inside this form. Otherwise the focus goes to the first
        // control that takes it.
        if (n->lastFocus && IsWindow(n->lastFocus) && IsChild(window, n->lastFocus))
            SetFocus(n->lastFocus);
        else
            n->form->focusFirst();
        return 0;
    case WM_GETOBJECT:
        // A zero answer falls through to the default handling.
        if (win32::asksForClientObject(lParam))
            if (const LRESULT answer = win32::answerClientObject(window, wParam, win32::accessibleFormWindow(window)))
                return answer;
        break;
    case WM_DPICHANGED: {
        // The new DPI is stored first because layOut reads it: 144, for example, lays the form out
        // at one and a half times its design size.
        n->dpi = HIWORD(wParam);
        n->layOut();
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // Only the suggested position is taken. layOut has already set the outer size from the
        // design, and the suggested size could differ from it.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK clientAreaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint run even without a backend: they mark the area as painted, and
        // without them WM_PAINT would keep coming.
        HDC dc = BeginPaint(window, &paint);
        if (const WindowFormBackend* n = win32::backendOf(window))
            n->paintDrawn(dc, paint.rcPaint);
        EndPaint(window, &paint);
        return 0;
    }
    // Here the device context comes from the sender in wParam and there is no update region, so
    // the whole client area is drawn.
    if (message == WM_PRINTCLIENT) {
        if (const WindowFormBackend* n = win32::backendOf(window)) {
            RECT all{};
            GetClientRect(window, &all);
            n->paintDrawn(reinterpret_cast<HDC>(wParam), all);
        }
        return 0;
    }
    if (message == WM_GETOBJECT && win32::asksForClientObject(lParam) && win32::backendOf(window))
        if (const LRESULT answer = win32::answerClientObject(window, wParam, win32::accessibleClientArea(window)))
            return answer;
    // BN_CLICKED is 0, the same code a menu choice carries. The control's window in lParam tells
    // the two apart, as it is null for a menu.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        if (WindowFormBackend* n = win32::backendOf(window)) {
            n->clicked(LOWORD(wParam));
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool takesTabFocus(HWND control)
{
    // WS_VISIBLE is the control's own bit, set even while the form is hidden. IsWindowVisible
    // would also ask the parents and refuse every control before the first show.
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && IsWindowEnabled(control);
}

void focusControl(HWND control)
{
    SetFocus(control);
    // A box reached by the keyboard has its text selected, ready to be typed over.
    if (win32::isTextBox(control))
        SendMessageW(control, EM_SETSEL, 0, -1);
}

std::int32_t handleOf(HWND window)
{
    // A 32-bit program's handles are 32-bit values, the numbers handlers are given.
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window));
}

// A control's place in the client area, in device pixels at the DPI.
RECT devicePlace(const Placement& place, int dpi)
{
    const int left = twipsToPixels(place.left);
    const int top = twipsToPixels(place.top);
    const int x = win32::scaled(left, dpi);
    const int y = win32::scaled(top, dpi);
    // The right and bottom edges are scaled as positions, not as left plus a scaled width. A
    // control at 10 that is 15 wide ends at scaled(25), exactly where a neighbour starting at 25
    // begins, so rounding opens no gap between them.
    return RECT{x, y, win32::scaled(left + twipsToPixels(place.width), dpi),
                win32::scaled(top + twipsToPixels(place.height), dpi)};
}

// Whether a window lies at `place` in its parent's client area.
bool liesAt(HWND window, HWND parent, const RECT& place)
{
    RECT r{};
    GetWindowRect(window, &r);
    // GetWindowRect answers in screen coordinates. Both corners are mapped in one call, as two
    // points, to compare with a place in the parent's client area.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return EqualRect(&r, &place) != FALSE;
}

// Standard controls are made at their place in the message font, so laying the form out
// before its first show moves none of them.
HWND buildControl(WindowFormBackend& n, const ControlDesign& design, int id,
                  std::shared_ptr<Dispatch>& automation, std::shared_ptr<win32::WindowlessControl>& drawn)
{
    // A child window takes its id through the menu parameter of CreateWindowExW.
    const auto menuId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    // Without a place the rectangle is empty: position 0, 0 and no size.
    const RECT r = design.place ? devicePlace(*design.place, n.dpi) : RECT{};
    HWND control = nullptr;
    switch (design.kind) {
    case ControlKind::TextBox:
        control = win32::createTextBox(n.clientArea, id, r, textBoxStyle, textBoxExStyle);
        break;
    case ControlKind::PushButton:
        control = CreateWindowExW(buttonExStyle, L"BUTTON", win32::wide(design.caption), buttonStyle,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, n.clientArea, menuId,
                                  instance(), nullptr);
        if (control)
            win32::answerAsPushButton(control);
        break;
    case ControlKind::Outside: {
        OutsideControl outside = createOutside(design, storedResource(design.stored.dataResource),
                                               n.clientArea);
        control = static_cast<HWND>(outside.control);
        // Stays null when the library's drawing object is not a windowless control; paintDrawn
        // then passes the control over.
        drawn = std::dynamic_pointer_cast<win32::WindowlessControl>(std::move(outside.drawn));
        // The id can be set only now, since createOutside is not given it.
        if (control)
            SetWindowLongPtrW(control, GWLP_ID, id);
        // Calls cross COM's IDispatch, as they do for any automation object on Windows.
        if (outside.automation)
            automation = win32::throughComDispatch(std::move(outside.automation));
        // Returns before the checks below: an outside control may rightly have no window, and it
        // is not sent the form's font.
        return control;
    }
    }
    if (!control)
        throw std::runtime_error("cannot create the control " + toUtf8(design.name));
    // The font must exist by now, so createWindow has to come before any control. FALSE asks for
    // no redraw.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(n.font), FALSE);
    return control;
}

} // namespace

namespace win32 {

// Walks up to the top-level window, so it works from the form itself, the client area, a control
// or a window nested inside an outside control. The class is checked before the stored pointer is
// read; any other root gives null.
WindowFormBackend* backendOf(HWND window)
{
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    return root && isFormWindow(root) ? backendOfFormWindow(root) : nullptr;
}

// Null has several causes: no such name, a control without a window of its own, or a form whose
// window has been destroyed.
HWND WindowFormBackend::control(std::u16string_view name) const
{
    for (const Control& c : controls)
        if (c.name == name)
            return c.window;
    return nullptr;
}

RECT WindowFormBackend::placeOf(const Control& c) const
{
    return c.place ? devicePlace(*c.place, dpi) : RECT{};
}

// Draws the controls that have no window, in stored order, so a later one covers an earlier one
// where they overlap. Both WM_PAINT and WM_PRINTCLIENT come through here.
void WindowFormBackend::paintDrawn(HDC dc, const RECT& area) const
{
    for (const Control& c : controls) {
        if (!c.drawn || !c.place)
            continue;
        const RECT place = placeOf(c);
        RECT meets{};
        // Controls outside the area to repaint are skipped, as are those of no size, since an
        // empty rectangle meets nothing.
        if (!IntersectRect(&meets, &place, &area))
            continue;
        // Saving and restoring around each control keeps its clip, and whatever its paint selects
        // into the context, from reaching the next one. Without the restore the clips would add
        // up, and controls that do not overlap would vanish.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, place.left, place.top, place.right, place.bottom);
        c.drawn->paint(dc, clientArea, place);
        RestoreDC(dc, saved);
    }
}

// Works from dpi and the design sizes alone, so it can be repeated at will. The outer window comes
// first, then the client area, then the controls, whose places are measured within the client
// area.
void WindowFormBackend::layOut()
{
    const SIZE outer = win32::windowSizeForClient(win32::scaled(designWidth, dpi),
                                                  win32::scaled(designHeight, dpi), formStyle,
                                                  formExStyle, dpi);
    // Each move is a round trip to the window server: only what is not in place yet moves.
    RECT frame{};
    GetWindowRect(window, &frame);
    // Only the size is compared and changed; where the window stands is left to show() and
    // WM_DPICHANGED.
    if (frame.right - frame.left != outer.cx || frame.bottom - frame.top != outer.cy)
        SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The rectangle starts at 0, 0, so its right and bottom are also the width and height that
    // MoveWindow wants.
    const RECT client{0, 0, win32::scaled(designWidth, dpi), win32::scaled(designHeight, dpi)};
    if (!liesAt(clientArea, window, client))
        MoveWindow(clientArea, client.left, client.top, client.right, client.bottom, TRUE);

    const bool sameFont = font && fontDpi == dpi;
    // The old font is kept until every control has been given the new one, and deleted last; a
    // control must not be left holding a deleted font.
    HFONT previous = sameFont ? nullptr : font;
    if (!sameFont) {
        font = win32::createMessageFont(dpi);
        fontDpi = dpi;
    }
    for (const Control& c : controls) {
        if (!c.window)
            continue;
        if (c.place) {
            const RECT r = devicePlace(*c.place, dpi);
            if (!liesAt(c.window, clientArea, r))
                MoveWindow(c.window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
        // As at their creation, outside controls are not sent the form's font.
        if (c.kind != ControlKind::Outside && !sameFont)
            SendMessageW(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (previous)
        DeleteObject(previous);
}

bool WindowFormBackend::takesFocus(std::size_t control) const
{
    return controls[control].window && takesTabFocus(controls[control].window);
}

void WindowFormBackend::focus(std::size_t control, FocusMove)
{
    // The control should have passed takesFocus: SetFocus with a null window would take the
    // keyboard focus away altogether.
    focusControl(controls[control].window);
}

std::optional<std::size_t> WindowFormBackend::focused() const
{
    HWND focus = GetFocus();
    // A null focus must not enter the loop, because controls without a window hold null too and
    // the first of them would match. Focus in a window nested inside a control counts as none.
    for (std::size_t i = 0; focus && i < controls.size(); ++i)
        if (controls[i].window == focus)
            return i;
    return std::nullopt;
}

void WindowFormBackend::clicked(int controlId)
{
    // Ids start at 1, so id 3 is controls[2]. Id 0 would wrap to a huge index, which the test of
    // controlId below refuses along with negative ids.
    const auto index = static_cast<std::size_t>(controlId - 1);
    // Other kinds of control may send the same notification; only push buttons raise Click from
    // it.
    if (controlId < 1 || index >= controls.size() || controls[index].kind != ControlKind::PushButton)
        return;
    if (win32::quitRequested())
        return; // the program is ending: no further handler runs
    form->raise(controls[index].name + u".Click");
}

void WindowFormBackend::destroyed()
{
    // Must come before window is cleared, since handle() is computed from it.
    if (form)
        unregisterWindow(handle());
    window = nullptr;
    clientArea = nullptr;
    // The children go with the window, so their handles are dropped too. The entries stay, which
    // keeps indexes valid: text() and setText() then throw, and control() gives null.
    for (Control& c : controls)
        c.window = nullptr;
    lastFocus = nullptr;
    // Closed by the user (close box, Alt+F4, the window menu): the program ends.
    if (!destroyedByForm)
        PostQuitMessage(0);
}

WindowFormBackend::~WindowFormBackend()
{
    destroyedByForm = true;
    if (window) {
        // With the pointer cleared first, the messages DestroyWindow sends find no backend, so
        // none of them runs code on an object that is being destroyed.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    // The font and icons go after the window that uses them. Windows and controls do not take
    // ownership of either, so they are freed here even when the user closed the window earlier.
    if (font)
        DeleteObject(font);
    if (bigIcon)
        DestroyIcon(bigIcon);
    if (smallIcon)
        DestroyIcon(smallIcon);
}

void WindowFormBackend::createWindow(const WindowDesign& design)
{
    registerWindowClasses();
    // Twips become pixels at 96 dpi, an inch of 1440 twips being 96 pixels. Scaling to the real
    // DPI happens at each use, so rounding does not build up over DPI changes.
    designWidth = twipsToPixels(design.clientWidth);
    designHeight = twipsToPixels(design.clientHeight);
    if (!design.iconResource.empty()) {
        // Made first: the window takes them as it is made (WM_NCCREATE).
        const std::span<const std::uint8_t> icon = storedResource(design.iconResource);
        const win32::WindowIcons icons =
            win32::createWindowIcons(icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON));
        bigIcon = icons.large;
        smallIcon = icons.tiny;
    }
    // At its size for the DPI it will most likely have, so the lay-out need not resize it.
    SIZE outer{0, 0};
    // Without a usable DPI the window is made with no size, and layOut gives it one.
    if (const int likely = win32::systemDpi(); likely > 0)
        outer = win32::windowSizeForClient(win32::scaled(designWidth, likely), win32::scaled(designHeight, likely),
                                           formStyle, formExStyle, likely);
    // The last argument reaches formProcedure in WM_NCCREATE. The style lacks WS_VISIBLE, so
    // nothing appears until show().
    window = CreateWindowExW(formExStyle, formClass, win32::wide(design.caption), formStyle, CW_USEDEFAULT,
                             CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance(), this);
    if (!window)
        throw std::runtime_error("cannot create the window " + toUtf8(design.name) + ": error "
                                 + std::to_string(GetLastError()));
    // The window may have opened on a monitor of another DPI than the likely one. What follows
    // uses the real value, and layOut corrects the outer size.
    dpi = win32::windowDpi(window);
    font = win32::createMessageFont(dpi);
    fontDpi = dpi;
    // At its size, as the lay-out would make it.
    clientArea = CreateWindowExW(WS_EX_CONTROLPARENT, clientAreaClass, L"",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, win32::scaled(designWidth, dpi),
                                 win32::scaled(designHeight, dpi), window,
                                 nullptr, instance(), nullptr);
    if (!clientArea)
        throw std::runtime_error("cannot create the client area of " + toUtf8(design.name));
}

std::shared_ptr<Dispatch> WindowFormBackend::createControl(const ControlDesign& design, std::size_t index)
{
    std::shared_ptr<Dispatch> automation;
    std::shared_ptr<win32::WindowlessControl> drawn;
    // The id comes from index but the entry is appended, so calls must come with index 0, 1, 2 and
    // so on. Out of order, clicks and the methods that take an index would reach the wrong
    // control.
    HWND control = buildControl(*this, design, static_cast<int>(index + 1), automation, drawn);
    // Stored even when there is no window, so that indexes match the design and paintDrawn finds
    // the drawn controls.
    controls.push_back({design.name, design.kind, design.place, control, std::move(drawn)});
    return automation;
}

void WindowFormBackend::controlsCreated()
{
    // When the DPI was foreseen rightly, the standard controls are already in place and in the
    // right font, and this changes little.
    layOut();
}

// The target must be a text box. The stored caption is preferred, and the design's own is used
// when that one is empty.
void WindowFormBackend::labelControl(const ControlDesign& label, std::size_t, std::size_t target)
{
    // A box is named, for screen readers, by the caption of the label that names it.
    win32::setTextBoxName(controls[target].window,
                          label.stored.caption.empty() ? label.caption : label.stored.caption);
}

// Zero once the window has been destroyed.
std::int32_t WindowFormBackend::handle() const
{
    return handleOf(window);
}

// Throws once the window is gone, while a window without a model reads as empty text.
std::u16string WindowFormBackend::text(std::size_t box) const
{
    HWND boxWindow = controls[box].window;
    if (!boxWindow)
        throw noTextBox(controls[box].name);
    const TextBoxModel* model = win32::textBoxModel(boxWindow);
    return model ? model->text() : std::u16string();
}

void WindowFormBackend::setText(std::size_t box, std::u16string_view text)
{
    HWND boxWindow = controls[box].window;
    if (!boxWindow)
        throw noTextBox(controls[box].name);
    win32::setTextBoxText(boxWindow, text);
}

void WindowFormBackend::show()
{
    // A form whose window was closed stays closed; showing it again does nothing.
    if (!window)
        return;
    // Only the first show centres the window, so later ones leave it where the user moved it.
    if (!shownBefore) {
        // Centred on the work area of the monitor it opens on.
        RECT frame;
        GetWindowRect(window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        RECT work;
        if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
            work = monitor.rcWork;
        else
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        // Half of the space left over goes before the window: on a work area from 0 to 1920, a
        // window 400 wide starts at 760.
        const POINT centred{work.left + (work.right - work.left - width) / 2,
                            work.top + (work.bottom - work.top - height) / 2};
        if (centred.x != frame.left || centred.y != frame.top)
            SetWindowPos(window, nullptr, centred.x, centred.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The first showing follows how the program was started (a shortcut may ask for it
    // minimized).
    ShowWindow(window, shownBefore ? SW_SHOW : SW_SHOWDEFAULT);
    shownBefore = true;
    // Cleared so that a later activation does not go back to the control that had the focus before
    // this show; the form starts again at its first control.
    lastFocus = nullptr;
    form->focusFirst();
    // Every control painted now, in one pass, rather than one WM_PAINT a turn of the
    // message loop with the window-system's events in between.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

} // namespace win32

std::unique_ptr<FormBackend> createFormBackend(Form& form)
{
    return std::make_unique<WindowFormBackend>(form);
}

namespace win32 {

namespace {

// The cast is not checked at run time. It holds for the backends createFormBackend makes.
const WindowFormBackend& windows(const Form& form)
{
    return static_cast<const WindowFormBackend&>(form.backend());
}

} // namespace

// Null after the window has been destroyed, as is clientArea() below.
HWND window(const Form& form)
{
    return windows(form).window;
}

HWND clientArea(const Form& form)
{
    return windows(form).clientArea;
}

HWND control(const Form& form, std::u16string_view name)
{
    return windows(form).control(name);
}

std::optional<RECT> controlPlaceOnScreen(const Form& form, std::u16string_view name)
{
    const WindowFormBackend& n = windows(form);
    for (const WindowFormBackend::Control& c : n.controls)
        if (c.name == name && c.place) {
            RECT place = n.placeOf(c);
            // The place is relative to the client area; mapping its two corners to a null window
            // turns them into screen coordinates.
            MapWindowPoints(n.clientArea, nullptr, reinterpret_cast<POINT*>(&place), 2);
            return place;
        }
    return std::nullopt;
}

int dpi(const Form& form)
{
    return windows(form).dpi;
}

SIZE designClientSize(const Form& form)
{
    return SIZE{windows(form).designWidth, windows(form).designHeight};
}

} // namespace win32

} // namespace platform
