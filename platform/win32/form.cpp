// The Win32 backend of the form: a top-level window and standard controls built from the
// design table.
#include "platform/form.h"

#include "platform/class_registry.h"
#include "platform/stored_resources.h"
#include "platform/window_handles.h"
#include "platform/win32/accessible_form.h"
#include "platform/win32/accessible_push_button.h"
#include "platform/win32/com_dispatch.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_native.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text_box_window.h"
#include "platform/win32/window_icon.h"
#include "platform/win32/windows_text.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {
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

HINSTANCE instance()
{
    return GetModuleHandleW(nullptr);
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK clientAreaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void registerWindowClasses()
{
    static const bool registered = [] {
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = formProcedure;
        form.hInstance = instance();
        form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        form.lpszClassName = formClass;
        WNDCLASSEXW client = form;
        client.lpfnWndProc = clientAreaProcedure;
        client.lpszClassName = clientAreaClass;
        return RegisterClassExW(&form) != 0 && RegisterClassExW(&client) != 0;
    }();
    if (!registered)
        throw std::runtime_error("cannot register the window classes");
}

Form::Native* nativeOfFormWindow(HWND window)
{
    return reinterpret_cast<Form::Native*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

bool isFormWindow(HWND window)
{
    wchar_t name[32];
    return GetClassNameW(window, name, 32) > 0 && std::wstring_view(name) == formClass;
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    Form::Native* n = nativeOfFormWindow(window);
    if (!n)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        n->destroyed();
        return 0;
    case WM_ACTIVATE:
        // The window keeps its focused control across deactivation, as a dialog does;
        // the default would move the focus to the window itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window, focus))
                n->lastFocus = focus;
            return 0;
        }
        [[fallthrough]];
    case WM_SETFOCUS:
        if (n->lastFocus && IsWindow(n->lastFocus) && IsChild(window, n->lastFocus))
            SetFocus(n->lastFocus);
        else
            n->focusFirst();
        return 0;
    case WM_GETOBJECT:
        if (win32::asksForClientObject(lParam))
            if (const LRESULT answer = win32::answerClientObject(window, wParam, win32::accessibleFormWindow(window)))
                return answer;
        break;
    case WM_DPICHANGED: {
        n->dpi = HIWORD(wParam);
        n->layOut();
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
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
    if (message == WM_GETOBJECT && win32::asksForClientObject(lParam) && nativeOf(window))
        if (const LRESULT answer = win32::answerClientObject(window, wParam, win32::accessibleClientArea(window)))
            return answer;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        if (Form::Native* n = nativeOf(window)) {
            n->clicked(LOWORD(wParam));
            return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool takesTabFocus(HWND control)
{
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
    return RECT{x, y, win32::scaled(left + twipsToPixels(place.width), dpi),
                win32::scaled(top + twipsToPixels(place.height), dpi)};
}

// Standard controls are made at their place in the message font, so laying the form out
// before its first show moves none of them.
HWND buildControl(Form::Native& n, const ControlDesign& design, int id,
                  std::shared_ptr<Dispatch>& automation)
{
    const auto menuId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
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
        if (control)
            SetWindowLongPtrW(control, GWLP_ID, id);
        // Calls cross COM's IDispatch, as they do for any automation object on Windows.
        if (outside.automation)
            automation = win32::throughComDispatch(std::move(outside.automation));
        return control;
    }
    }
    if (!control)
        throw std::runtime_error("cannot create the control " + toUtf8(design.name));
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(n.font), FALSE);
    return control;
}

} // namespace

Form::Native* nativeOf(HWND window)
{
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    return root && isFormWindow(root) ? nativeOfFormWindow(root) : nullptr;
}

HWND Form::Native::control(std::u16string_view name) const
{
    for (const Control& c : controls)
        if (c.name == name)
            return c.window;
    return nullptr;
}

void Form::Native::layOut()
{
    const SIZE outer = win32::windowSizeForClient(win32::scaled(designWidth, dpi),
                                                  win32::scaled(designHeight, dpi), formStyle,
                                                  formExStyle, dpi);
    SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MoveWindow(clientArea, 0, 0, win32::scaled(designWidth, dpi), win32::scaled(designHeight, dpi), TRUE);

    const bool sameFont = font && fontDpi == dpi;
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
            RECT now{};
            GetWindowRect(c.window, &now);
            MapWindowPoints(nullptr, clientArea, reinterpret_cast<POINT*>(&now), 2);
            if (!EqualRect(&now, &r))
                MoveWindow(c.window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        }
        if (c.kind != ControlKind::Outside && !sameFont)
            SendMessageW(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    if (previous)
        DeleteObject(previous);
}

void Form::Native::focusFirst()
{
    for (HWND control : tabOrder) {
        if (takesTabFocus(control)) {
            focusControl(control);
            return;
        }
    }
}

bool Form::Native::moveFocus(bool forward)
{
    const auto count = static_cast<std::ptrdiff_t>(tabOrder.size());
    if (count == 0)
        return false;
    const auto current = std::find(tabOrder.begin(), tabOrder.end(), GetFocus());
    std::ptrdiff_t index = current == tabOrder.end() ? (forward ? -1 : count) : current - tabOrder.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = ((forward ? index + 1 : index - 1) + count) % count;
        HWND candidate = tabOrder[static_cast<std::size_t>(index)];
        if (takesTabFocus(candidate)) {
            focusControl(candidate);
            return true;
        }
    }
    return false;
}

void Form::Native::clicked(int controlId)
{
    const auto index = static_cast<std::size_t>(controlId - 1);
    if (controlId < 1 || index >= controls.size() || controls[index].kind != ControlKind::PushButton)
        return;
    if (win32::quitRequested())
        return; // the program is ending: no further handler runs
    form->raise(controls[index].name + u".Click");
}

void Form::Native::destroyed()
{
    if (form)
        unregisterWindow(handleOf(window));
    window = nullptr;
    clientArea = nullptr;
    for (Control& c : controls)
        c.window = nullptr;
    tabOrder.clear();
    lastFocus = nullptr;
    // Closed by the user (close box, Alt+F4, the window menu): the program ends.
    if (!destroyedByForm)
        PostQuitMessage(0);
}

Form::Native::~Native()
{
    destroyedByForm = true;
    if (window) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    if (font)
        DeleteObject(font);
    if (bigIcon)
        DestroyIcon(bigIcon);
    if (smallIcon)
        DestroyIcon(smallIcon);
}

Form::Form(const DesignTable& design)
    : name_(design.window.name), caption_(design.window.caption), controls_(design.controls),
      native_(std::make_unique<Native>())
{
    checkLabels();
    registerWindowClasses();
    Native& n = *native_;
    n.form = this;
    n.designWidth = twipsToPixels(design.window.clientWidth);
    n.designHeight = twipsToPixels(design.window.clientHeight);
    n.window = CreateWindowExW(formExStyle, formClass, win32::wide(caption_), formStyle, CW_USEDEFAULT,
                               CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance(), &n);
    if (!n.window)
        throw std::runtime_error("cannot create the window " + toUtf8(name_) + ": error "
                                 + std::to_string(GetLastError()));
    n.dpi = win32::windowDpi(n.window);
    n.font = win32::createMessageFont(n.dpi);
    n.fontDpi = n.dpi;
    n.clientArea = CreateWindowExW(WS_EX_CONTROLPARENT, clientAreaClass, L"",
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, n.window,
                                   nullptr, instance(), nullptr);
    if (!n.clientArea)
        throw std::runtime_error("cannot create the client area of " + toUtf8(name_));

    if (!design.window.iconResource.empty()) {
        const std::span<const std::uint8_t> icon = storedResource(design.window.iconResource);
        const win32::WindowIcons icons =
            win32::createWindowIcons(icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON));
        n.bigIcon = icons.large;
        n.smallIcon = icons.tiny;
        if (n.bigIcon)
            SendMessageW(n.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(n.bigIcon));
        if (n.smallIcon)
            SendMessageW(n.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(n.smallIcon));
    }

    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlDesign& control = controls_[i];
        std::shared_ptr<Dispatch> automation;
        HWND window = buildControl(n, control, static_cast<int>(i + 1), automation);
        n.controls.push_back({control.name, control.kind, control.place, window});
        if (automation)
            objects_.emplace_back(control.name, std::move(automation));
    }
    n.layOut();
    // A box is named, for screen readers, by the caption of the label that names it.
    for (const ControlDesign& label : controls_)
        if (!label.labelFor.empty())
            win32::setTextBoxName(n.control(label.labelFor),
                                  label.stored.caption.empty() ? label.caption : label.stored.caption);
    for (const ControlDesign* control : platform::tabOrder(controls_))
        if (HWND window = n.control(control->name))
            n.tabOrder.push_back(window);
    handle_ = handleOf(n.window);
    registerWindow(handle_, this);
}

Form::~Form()
{
    unregisterWindow(handle_);
    // Windows go before the outside objects that may still refer to them.
    native_.reset();
    objects_.clear();
}

namespace {

HWND textBoxOf(const Form::Native& native, const ControlDesign* design, std::u16string_view name)
{
    HWND box = design && design->kind == ControlKind::TextBox ? native.control(name) : nullptr;
    if (!box)
        throw RuntimeError(ErrorCode::ControlNotFound, u"No text box named " + std::u16string(name));
    return box;
}

} // namespace

std::u16string Form::text(std::u16string_view textBox) const
{
    const TextBoxModel* model = win32::textBoxModel(textBoxOf(*native_, design(textBox), textBox));
    return model ? model->text() : std::u16string();
}

void Form::setText(std::u16string_view textBox, std::u16string_view text)
{
    win32::setTextBoxText(textBoxOf(*native_, design(textBox), textBox), text);
}

void Form::show()
{
    Native& n = *native_;
    if (!n.window)
        return;
    if (!n.shownBefore) {
        // Centred on the work area of the monitor it opens on.
        RECT frame;
        GetWindowRect(n.window, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        RECT work;
        if (GetMonitorInfoW(MonitorFromWindow(n.window, MONITOR_DEFAULTTOPRIMARY), &monitor))
            work = monitor.rcWork;
        else
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(n.window, nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The first showing follows how the program was started (a shortcut may ask for it
    // minimized).
    ShowWindow(n.window, n.shownBefore ? SW_SHOW : SW_SHOWDEFAULT);
    n.shownBefore = true;
    n.lastFocus = nullptr;
    n.focusFirst();
    // Every control painted now, in one pass, rather than one WM_PAINT a turn of the
    // message loop with the window-system's events in between.
    RedrawWindow(n.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

namespace win32 {

HWND window(const Form& form)
{
    return form.native().window;
}

HWND clientArea(const Form& form)
{
    return form.native().clientArea;
}

HWND control(const Form& form, std::u16string_view name)
{
    return form.native().control(name);
}

int dpi(const Form& form)
{
    return form.native().dpi;
}

} // namespace win32

} // namespace platform
