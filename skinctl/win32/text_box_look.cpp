#include "skinctl/win32/text_box_look.h"

#include "platform/win32/window_subclass.h"
#include "skinctl/core/text_box_outline.h"
#include "skinctl/win32/skinned_window.h"

#include <algorithm>

namespace skinctl::win32 {
namespace {

double scaleOf(HWND box)
{
    const SkinnedWindow* skin = SkinnedWindow::of(box);
    return skin ? skin->dpi() / 96.0 : 1.0;
}

int lineHeight(HWND box)
{
    // A memory DC measures the font as the box's own would, without taking a window DC:
    // wine resets every cached window DC (a round trip to the X server) whenever a window
    // moves, and this runs on every size change of the box.
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return metrics.tmHeight;
}

// The client area inside the border and the ring, the line centred top to bottom.
void insetClient(HWND box, RECT& r)
{
    const int edge = 2 * outlineThickness(scaleOf(box));
    const int height = r.bottom - r.top;
    const int line = lineHeight(box);
    const int top = std::max(edge, (height - line) / 2);
    r.left += edge;
    r.right = std::max(r.left, r.right - edge);
    r.top += top;
    r.bottom = std::max(r.top, r.bottom - std::max(edge, height - top - line));
}

void paintOutline(HWND box)
{
    HDC dc = GetWindowDC(box);
    paintTextBoxOutline(box, dc);
    ReleaseDC(box, dc);
}

LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    switch (message) {
    case WM_NCCALCSIZE:
        if (wParam)
            insetClient(box, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
        else
            insetClient(box, *reinterpret_cast<RECT*>(lParam));
        return 0;
    case WM_NCPAINT:
        paintOutline(box);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The ring shows the focus steadily, whether or not the caret is blinking.
        const LRESULT result = platform::win32::defSubclassProc(box, message, wParam, lParam);
        RedrawWindow(box, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return result;
    }
    case WM_SETFONT: {
        // The line's height, and so the inset that centres it, follows the font.
        const LRESULT result = platform::win32::defSubclassProc(box, message, wParam, lParam);
        SetWindowPos(box, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return result;
    }
    case WM_NCDESTROY:
        platform::win32::removeWindowSubclass(box, boxProcedure);
        break;
    default:
        break;
    }
    return platform::win32::defSubclassProc(box, message, wParam, lParam);
}

} // namespace

void paintTextBoxOutline(HWND box, HDC dc)
{
    const SkinnedWindow* skin = SkinnedWindow::of(box);
    if (!skin)
        return;
    RECT window{};
    GetWindowRect(box, &window);
    RECT client{};
    GetClientRect(box, &client);
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    OffsetRect(&window, -window.left, -window.top);

    const int saved = SaveDC(dc);
    // The field inside is the box's own to paint, with its text.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    const Rect whole{0, 0, window.right, window.bottom};
    for (const OutlinePiece& piece : textBoxOutline(whole, scaleOf(box), GetFocus() == box,
                                                    textBoxColours(skin->model()))) {
        const RECT r{piece.rect.left, piece.rect.top, piece.rect.right, piece.rect.bottom};
        HBRUSH brush = CreateSolidBrush(piece.colour.value);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    RestoreDC(dc, saved);
}

void dressTextBox(HWND box)
{
    SetWindowLongW(box, GWL_EXSTYLE, GetWindowLongW(box, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
    platform::win32::setWindowSubclass(box, boxProcedure, 0);
    SetWindowPos(box, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace skinctl::win32
