#include "skinctl/win32/skinned_window.h"

#include "platform/form.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_windows.h"
#include "skinctl/compose/label.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/text_run.h"
#include "skinctl/skin_face.h"
#include "skinctl/win32/skin_label.h"
#include "skinctl/win32/text.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

namespace skinctl {

namespace win32 {
namespace {

constexpr wchar_t skinProperty[] = L"SkinctlSkinnedWindow";
constexpr UINT_PTR windowSubclass = 1;
constexpr UINT_PTR clientAreaSubclass = 2;
constexpr UINT_PTR buttonSubclass = 3;

// The title-bar buttons' types in the skin (m_Type).
namespace titleButton {
inline constexpr std::int32_t close = 1, maximize = 4, minimize = 5, windowMenu = 7;
}

// Frameless: the skin draws the frame. The system menu and the minimize box stay, for
// Alt+Space, Alt+F4 and the taskbar's own menu; no sizing border, no maximize box.
constexpr DWORD skinnedStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

HFONT captionFont(int dpi)
{
    HFONT message = platform::win32::createMessageFont(dpi);
    LOGFONTW font{};
    GetObjectW(message, sizeof font, &font);
    DeleteObject(message);
    font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

// The run's font; an empty face asks for the control's own font (`own`, a copy of which is
// made) or, without one, the bold caption font.
HFONT runFont(const compose::TextRun& run, int dpi, HFONT own = nullptr)
{
    if (run.font.face.empty()) {
        if (!own)
            return captionFont(dpi);
        LOGFONTW font{};
        GetObjectW(own, sizeof font, &font);
        return CreateFontIndirectW(&font);
    }
    LOGFONTW font{};
    font.lfHeight = -std::max(1, run.font.pixelSize > 0 ? run.font.pixelSize : 13);
    font.lfWeight = run.font.weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    const std::size_t length = std::min<std::size_t>(run.font.face.size(), LF_FACESIZE - 1);
    std::memcpy(font.lfFaceName, run.font.face.data(), length * sizeof(wchar_t));
    return CreateFontIndirectW(&font);
}

TextStyle styleOf(const compose::TextRun& run)
{
    TextStyle style;
    style.present = true;
    style.colour = run.colour;
    style.align = run.align;
    style.effect = run.effect;
    style.effectColour = run.effectColour;
    return style;
}

bool hasClass(HWND window, std::wstring_view name)
{
    wchar_t className[32];
    const int length = GetClassNameW(window, className, 32);
    return length > 0 && CompareStringOrdinal(className, length, name.data(), static_cast<int>(name.size()), TRUE)
                             == CSTR_EQUAL;
}

// The text colour of the skin's labels and frame, for the text boxes' text and border.
constexpr COLORREF navy = RGB(0, 0, 80);

Size layoutOf(int devicePixelsWide, int devicePixelsHigh, int dpi)
{
    return {MulDiv(devicePixelsWide, platform::win32::designDpi, dpi),
            MulDiv(devicePixelsHigh, platform::win32::designDpi, dpi)};
}

// Premultiplied pixels over what the DC holds.
void blend(HDC dc, const compose::PixelBuffer& pixels, int x, int y)
{
    if (pixels.empty())
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        std::memcpy(bits, pixels.bytes(), pixels.pixels.size() * sizeof(compose::Pixel));
        HGDIOBJ previous = SelectObject(memory, bitmap);
        const BLENDFUNCTION over{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, x, y, pixels.width, pixels.height, memory, 0, 0, pixels.width, pixels.height, over);
        SelectObject(memory, previous);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
}

} // namespace

SkinnedWindow::SkinnedWindow(platform::Form& form, SkinModel model)
    : model_(std::move(model)), prepared_(model_),
      frame_(prepared_, *compose::windowElement(model_)), buttonFaces_(prepared_),
      window_(platform::win32::window(form)),
      clientArea_(platform::win32::clientArea(form))
{
    dpi_ = platform::win32::dpi(form);
    RECT client;
    GetClientRect(clientArea_, &client);
    clientLayout_ = layoutOf(client.right, client.bottom, dpi_);
    SetPropW(window_, skinProperty, this);
    SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(skinnedStyle));
    SetWindowSubclass(window_, windowProcedure, windowSubclass, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(clientArea_, clientAreaProcedure, clientAreaSubclass, reinterpret_cast<DWORD_PTR>(this));
    layOut();
    dressLabels();
    dressControls();
}

SkinnedWindow::~SkinnedWindow()
{
    if (canvas_) {
        SelectObject(canvas_, canvasPrevious_);
        DeleteDC(canvas_);
    }
    if (canvasBitmap_)
        DeleteObject(canvasBitmap_);
}

SkinnedWindow* SkinnedWindow::of(HWND window)
{
    return window ? static_cast<SkinnedWindow*>(GetPropW(window, skinProperty)) : nullptr;
}

void SkinnedWindow::layOut()
{
    scale_ = compose::Scale::fromDpi(dpi_);
    const Edges& margins = frame_.margins();
    layoutSize_ = {clientLayout_.width + margins.left + margins.right,
                   clientLayout_.height + margins.top + margins.bottom};
    const Size device = scale_.device(layoutSize_);
    const Rect client = scale_.device(frame_.clientRect(layoutSize_));
    SetWindowPos(window_, nullptr, 0, 0, device.width, device.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    MoveWindow(clientArea_, client.left, client.top, client.width(), client.height(), TRUE);
    composed_ = false;
}

void SkinnedWindow::dressLabels()
{
    const compose::FontRequest font{};
    for (HWND child = GetWindow(clientArea_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!isSkinLabel(child))
            continue;
        RECT box;
        GetClientRect(child, &box);
        wchar_t caption[256];
        const int length = GetWindowTextW(child, caption, 256);
        const compose::TextRun run = compose::labelRun(
            prepared_, Rect{0, 0, box.right, box.bottom}, scale_,
            Text(reinterpret_cast<const char16_t*>(caption), static_cast<std::size_t>(length)), font);
        TextStyle style = styleOf(run);
        // Centred on the line: GDI gives the font its full line height, taller than the
        // label's box, so a top-aligned caption would fall below the box.
        style.align = (style.align & (align::hcenter | align::right)) | align::vcenter;
        setLabelStyle(child, style);
    }
}

void SkinnedWindow::dressControls()
{
    for (HWND child = GetWindow(clientArea_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (hasClass(child, L"Button")) {
            // Drawn by the client area in the skin's button look.
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if ((style & BS_TYPEMASK) == BS_PUSHBUTTON || (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                SetWindowLongW(child, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
                SetWindowSubclass(child, buttonProcedure, buttonSubclass, reinterpret_cast<DWORD_PTR>(this));
                InvalidateRect(child, nullptr, FALSE);
            }
        } else if (hasClass(child, L"Edit")) {
            // A white field with a thin navy border, which the client area draws around it.
            SetWindowLongW(child, GWL_EXSTYLE, GetWindowLongW(child, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
            SetWindowPos(child, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            textBoxes_.push_back(child);
        }
    }
}

void SkinnedWindow::drawButton(const DRAWITEMSTRUCT& item)
{
    const Element* style = prepared_.element(u"Button");
    HDC dc = item.hDC;
    const RECT& box = item.rcItem;
    // The client area's tiling under the button, for the face's rounded corners.
    POINT origin{0, 0};
    MapWindowPoints(item.hwndItem, clientArea_, &origin, 1);
    POINT previous;
    SetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    SendMessageW(clientArea_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    if (!style)
        return;
    compose::ButtonState state;
    state.enabled = !(item.itemState & ODS_DISABLED);
    state.pressed = (item.itemState & ODS_SELECTED) != 0;
    state.focused = GetFocus() == item.hwndItem;
    state.hovered = hoveredButton_ == item.hwndItem;
    const Size layout = layoutOf(box.right - box.left, box.bottom - box.top, dpi_);
    const compose::PixelBuffer& face = buttonFaces_.face(*style, layout, scale_, state);
    blend(dc, face, box.left, box.top);

    wchar_t caption[128];
    const int length = GetWindowTextW(item.hwndItem, caption, 128);
    HFONT own = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    for (const compose::TextRun& run :
         compose::buttonText(*style, layout, scale_, state,
                             Text(reinterpret_cast<const char16_t*>(caption), static_cast<std::size_t>(length)),
                             compose::FontRequest{})) {
        HFONT font = runFont(run, dpi_, own);
        HGDIOBJ previousFont = SelectObject(dc, font);
        const RECT runBox{box.left + run.box.left, box.top + run.box.top, box.left + run.box.right,
                          box.top + run.box.bottom};
        drawText(dc, runBox, run.text, styleOf(run));
        SelectObject(dc, previousFont);
        DeleteObject(font);
    }
}

void SkinnedWindow::compose()
{
    if (composed_ && canvas_)
        return;
    wchar_t title[256];
    const int length = GetWindowTextW(window_, title, 256);
    const compose::FrameRequest request{layoutSize_, scale_, state_,
                                        Text(reinterpret_cast<const char16_t*>(title), static_cast<std::size_t>(length)),
                                        compose::FontRequest{u"", 0, 700}};
    const compose::WindowFrame::Composed composed = frame_.compose(request);
    const compose::PixelBuffer& pixels = composed.composition->pixels;

    if (canvas_) {
        SelectObject(canvas_, canvasPrevious_);
        DeleteDC(canvas_);
        DeleteObject(canvasBitmap_);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height; // top row first, as the buffer
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    canvas_ = CreateCompatibleDC(nullptr);
    canvasBitmap_ = CreateDIBSection(canvas_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    canvasPrevious_ = SelectObject(canvas_, canvasBitmap_);
    // The frame is opaque where it is drawn at all: the premultiplied pixels are the colours.
    if (bits)
        std::memcpy(bits, pixels.bytes(), pixels.pixels.size() * sizeof(compose::Pixel));
    for (const compose::TextRun& run : composed.composition->text) {
        if (run.text.empty())
            continue;
        HFONT font = runFont(run, dpi_);
        HGDIOBJ previous = SelectObject(canvas_, font);
        const RECT box{run.box.left, run.box.top, run.box.right, run.box.bottom};
        drawText(canvas_, box, run.text, styleOf(run));
        SelectObject(canvas_, previous);
        DeleteObject(font);
    }
    composed_ = true;
}

void SkinnedWindow::paintWindow(HDC dc)
{
    compose();
    const Size device = scale_.device(layoutSize_);
    BitBlt(dc, 0, 0, device.width, device.height, canvas_, 0, 0, SRCCOPY);
}

std::optional<std::int32_t> SkinnedWindow::titleButtonAt(POINT point) const
{
    const std::int32_t x = MulDiv(point.x, scale_.denominator, scale_.numerator);
    const std::int32_t y = MulDiv(point.y, scale_.denominator, scale_.numerator);
    return frame_.titleButtonAt(layoutSize_, x, y);
}

void SkinnedWindow::setState(const compose::FrameState& state)
{
    if (state == state_)
        return;
    state_ = state;
    composed_ = false;
    InvalidateRect(window_, nullptr, FALSE);
}

void SkinnedWindow::pressTitleButton(std::int32_t type)
{
    switch (type) {
    case titleButton::close:
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case titleButton::minimize:
        PostMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case titleButton::windowMenu: {
        // Under the orb, which stands at the window's leading (right) edge in the skin.
        RECT place;
        GetWindowRect(window_, &place);
        showWindowMenu(POINT{place.left, place.top + scale_.device(frame_.margins().top)});
        break;
    }
    default:
        break; // the maximize button is drawn but inert: the window has a fixed size
    }
}

void SkinnedWindow::showWindowMenu(POINT at)
{
    // Our own window menu in Arabic, as on Linux: the system's own speaks the language of
    // the Windows installation, and would offer sizing and maximizing, which this fixed
    // window has not.
    HMENU menu = CreatePopupMenu();
    const bool minimized = IsIconic(window_) != FALSE;
    AppendMenuW(menu, MF_STRING | (minimized ? 0 : MF_GRAYED), SC_RESTORE, L"استعادة");
    AppendMenuW(menu, MF_STRING | (minimized ? MF_GRAYED : 0), SC_MOVE, L"نقل");
    AppendMenuW(menu, MF_STRING | (minimized ? MF_GRAYED : 0), SC_MINIMIZE, L"تصغير");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, SC_CLOSE, L"إغلاق");
    SetForegroundWindow(window_);
    const UINT command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LAYOUTRTL | TPM_RIGHTALIGN,
                                        at.x, at.y, 0, window_, nullptr);
    DestroyMenu(menu);
    if (command)
        PostMessageW(window_, WM_SYSCOMMAND, command, 0);
}

LRESULT SkinnedWindow::onWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        paintWindow(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the frame covers every pixel
    case WM_NCHITTEST: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(window, &point);
        if (titleButtonAt(point))
            return HTCLIENT;
        // Dragged by the title bar, by the system's own move.
        if (point.y >= 0 && point.y < scale_.device(frame_.margins().top))
            return HTCAPTION;
        return HTCLIENT;
    }
    case WM_MOUSEMOVE: {
        compose::FrameState state = state_;
        state.hovered = titleButtonAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (!trackingLeave_) {
            TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, 0};
            trackingLeave_ = TrackMouseEvent(&leave) != FALSE;
        }
        setState(state);
        return 0;
    }
    case WM_MOUSELEAVE: {
        trackingLeave_ = false;
        compose::FrameState state = state_;
        state.hovered.reset();
        setState(state);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        const auto button = titleButtonAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (!button)
            break;
        SetCapture(window);
        compose::FrameState state = state_;
        state.pressed = button;
        setState(state);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!state_.pressed)
            break;
        const std::int32_t pressed = *state_.pressed;
        ReleaseCapture();
        compose::FrameState state = state_;
        state.pressed.reset();
        setState(state);
        if (titleButtonAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == pressed)
            pressTitleButton(pressed);
        return 0;
    }
    case WM_SYSCOMMAND:
        // Alt+Space opens the window menu, ours.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == L' ') {
            RECT place;
            GetWindowRect(window, &place);
            showWindowMenu(POINT{place.left, place.top + scale_.device(frame_.margins().top)});
            return 0;
        }
        break;
    case WM_CONTEXTMENU: {
        // A right click on the title bar, as on a framed window.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (reinterpret_cast<HWND>(wParam) != window || point.x == -1)
            break;
        POINT local = point;
        ScreenToClient(window, &local);
        if (local.y < 0 || local.y >= scale_.device(frame_.margins().top))
            break;
        showWindowMenu(point);
        return 0;
    }
    case WM_NCACTIVATE: {
        compose::FrameState state = state_;
        state.active = wParam != FALSE;
        setState(state);
        return TRUE; // no frame of the system's to draw
    }
    case WM_SETTEXT: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        composed_ = false;
        InvalidateRect(window, nullptr, FALSE);
        return result;
    }
    case WM_DPICHANGED: {
        // The form lays its controls out for the new DPI; the skin then sizes the window.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        dpi_ = HIWORD(wParam);
        layOut();
        dressLabels();
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    default:
        break;
    }
    handled = false;
    return 0;
}

LRESULT CALLBACK SkinnedWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                UINT_PTR, DWORD_PTR data)
{
    auto* skin = reinterpret_cast<SkinnedWindow*>(data);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, windowProcedure, windowSubclass);
        RemovePropW(window, skinProperty);
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        delete skin;
        return result;
    }
    bool handled = false;
    const LRESULT result = skin->onWindowMessage(window, message, wParam, lParam, handled);
    return handled ? result : DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK SkinnedWindow::buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                                UINT_PTR, DWORD_PTR data)
{
    auto* skin = reinterpret_cast<SkinnedWindow*>(data);
    switch (message) {
    case WM_MOUSEMOVE:
        if (skin->hoveredButton_ != button) {
            HWND previous = skin->hoveredButton_;
            skin->hoveredButton_ = button;
            TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, button, 0};
            TrackMouseEvent(&leave);
            if (previous)
                InvalidateRect(previous, nullptr, FALSE);
            InvalidateRect(button, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        if (skin->hoveredButton_ == button) {
            skin->hoveredButton_ = nullptr;
            InvalidateRect(button, nullptr, FALSE);
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(button, nullptr, FALSE); // the focus ring is part of the face
        break;
    case WM_ERASEBKGND:
        return 1; // drawn whole in WM_DRAWITEM
    case WM_NCDESTROY:
        if (skin->hoveredButton_ == button)
            skin->hoveredButton_ = nullptr;
        RemoveWindowSubclass(button, buttonProcedure, buttonSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

LRESULT CALLBACK SkinnedWindow::clientAreaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                    UINT_PTR, DWORD_PTR data)
{
    auto* skin = reinterpret_cast<SkinnedWindow*>(data);
    switch (message) {
    case WM_ERASEBKGND: {
        // The tiled client area, from the composed window under it. Labels ask for this
        // too, with their own origin, so their background is the same tiling.
        skin->compose();
        RECT place;
        GetWindowRect(window, &place);
        MapWindowPoints(nullptr, skin->window_, reinterpret_cast<POINT*>(&place), 2);
        HDC dc = reinterpret_cast<HDC>(wParam);
        BitBlt(dc, 0, 0, place.right - place.left, place.bottom - place.top, skin->canvas_, place.left,
               place.top, SRCCOPY);
        // The text boxes' borders, just outside each box.
        HBRUSH border = CreateSolidBrush(navy);
        for (HWND box : skin->textBoxes_) {
            RECT frame;
            GetWindowRect(box, &frame);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&frame), 2);
            InflateRect(&frame, 1, 1);
            FrameRect(dc, &frame, border);
        }
        DeleteObject(border);
        return 1;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_BUTTON)
            break;
        skin->drawButton(*item);
        return TRUE;
    }
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, navy);
        SetBkColor(dc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, clientAreaProcedure, clientAreaSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace win32

bool wearsSkin(const platform::Form& form)
{
    return win32::SkinnedWindow::of(platform::win32::window(form)) != nullptr;
}

bool dress(platform::Form& form, SkinModel model)
{
    if (!compose::windowElement(model))
        return false;
    new win32::SkinnedWindow(form, std::move(model)); // kept by the window, destroyed with it
    return true;
}

} // namespace skinctl
