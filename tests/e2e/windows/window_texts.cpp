// Reads what the running calculator shows, for the end-to-end test: run beside it in the
// same wine prefix and display.
//
//   window_texts boxes    the three boxes' texts, top to bottom, one a line
//   window_texts report   the open error report's title and message, or nothing
//   window_texts window   the calculator window's state (normal or minimized) and its
//                         place on the screen: left top right bottom
//
// Output is UTF-8. The status is 1 when there is no calculator window (no report window).
#include "utf8.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring textOf(HWND window)
{
    // WM_GETTEXT rather than GetWindowTextW, which does not read another process's controls.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

bool hasClass(HWND window, const wchar_t* name)
{
    wchar_t className[32];
    return GetClassNameW(window, className, 32) > 0 && lstrcmpiW(className, name) == 0;
}

struct Box {
    LONG top;
    HWND window;
};

BOOL CALLBACK collectBox(HWND child, LPARAM boxes)
{
    if (hasClass(child, L"ZahlawiyaTextBox")) {
        RECT place;
        GetWindowRect(child, &place);
        reinterpret_cast<std::vector<Box>*>(boxes)->push_back({place.top, child});
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "boxes") {
        HWND form = FindWindowW(L"ZahlawiyaForm", nullptr);
        if (!form)
            return 1;
        std::vector<Box> boxes;
        EnumChildWindows(form, collectBox, reinterpret_cast<LPARAM>(&boxes));
        std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.top < b.top; });
        for (const Box& box : boxes)
            std::printf("%s\n", utf8(textOf(box.window)).c_str());
        return 0;
    }
    if (what == "report") {
        HWND report = FindWindowW(L"ZahlawiyaErrorBox", nullptr);
        if (!report)
            return 1;
        std::printf("%s\n", utf8(textOf(report)).c_str());
        for (HWND child = GetWindow(report, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (hasClass(child, L"Static") && !textOf(child).empty())
                std::printf("%s\n", utf8(textOf(child)).c_str());
        return 0;
    }
    if (what == "window") {
        HWND form = FindWindowW(L"ZahlawiyaForm", nullptr);
        if (!form)
            return 1;
        RECT place;
        GetWindowRect(form, &place);
        std::printf("%s %ld %ld %ld %ld\n", IsIconic(form) ? "minimized" : "normal", place.left, place.top,
                    place.right, place.bottom);
        return 0;
    }
    std::fprintf(stderr, "usage: window_texts boxes|report|window\n");
    return 2;
}
