#include "accessible_reading.h"

#include "platform/application.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_windows.h"
#include "tests/support/icon_pixels.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;

namespace {

// What the box looked like while it was up, and how the test answered it.
struct Seen {
    HWND box = nullptr;
    std::wstring title;
    LONG exStyle = 0;
    std::vector<std::wstring> texts; // of its child windows
    int outerWidth = 0;
    int dpi = 0;
    bool ownerEnabled = true;
    test_support::IconPixels bigIcon, smallIcon; // read while the box was up
    // As a screen reader reads it: the box, then each of its children.
    std::vector<Read> accessible;
};

Seen seen;
UINT answerMessage = 0; // how the test closes the box: a message to its button
WPARAM answerKey = 0;

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Reads the box through its accessible object and presses its button through the button's.
void readAndPressAsAScreenReader(HWND box)
{
    IAccessible* object = clientObject(box);
    if (!object)
        return;
    seen.accessible.push_back(readElement(object, CHILDID_SELF));
    VARIANT children[4];
    LONG count = 0;
    EXPECT_EQ(AccessibleChildren(object, 0, 4, children, &count), S_FALSE); // fewer than asked
    IAccessible* button = nullptr;
    for (LONG i = 0; i < count; ++i) {
        if (V_VT(&children[i]) == VT_I4) {
            seen.accessible.push_back(readElement(object, V_I4(&children[i])));
        } else if (V_VT(&children[i]) == VT_DISPATCH && !button
                   && SUCCEEDED(V_DISPATCH(&children[i])->QueryInterface(IID_IAccessible,
                                                                        reinterpret_cast<void**>(&button)))) {
            seen.accessible.push_back(readElement(button, CHILDID_SELF));
        }
        VariantClear(&children[i]);
    }
    if (button) {
        EXPECT_EQ(button->accDoDefaultAction(i4(CHILDID_SELF)), S_OK);
        button->Release();
    }
    object->Release();
}

// Runs inside the box's own message loop: looks at the box, then answers it as a user would.
void CALLBACK inspectAndAnswer(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND box = FindWindowW(L"ZahlawiyaErrorBox", nullptr);
    if (!box)
        return; // not up yet
    KillTimer(nullptr, timer);
    seen.box = box;
    seen.title = windowText(box);
    seen.exStyle = GetWindowLongW(box, GWL_EXSTYLE);
    RECT outer;
    GetWindowRect(box, &outer);
    seen.outerWidth = outer.right - outer.left;
    seen.dpi = static_cast<int>(GetDpiForWindow(box));
    seen.bigIcon = test_support::iconPixels(reinterpret_cast<HICON>(SendMessageW(box, WM_GETICON, ICON_BIG, 0)));
    seen.smallIcon = test_support::iconPixels(reinterpret_cast<HICON>(SendMessageW(box, WM_GETICON, ICON_SMALL, 0)));
    seen.ownerEnabled = GetWindow(box, GW_OWNER) ? IsWindowEnabled(GetWindow(box, GW_OWNER)) != FALSE : true;
    seen.texts.clear();
    HWND button = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        seen.texts.push_back(windowText(child));
        wchar_t className[16];
        GetClassNameW(child, className, 16);
        if (std::wstring_view(className) == L"Button")
            button = child;
    }
    if (answerMessage == WM_GETOBJECT)
        readAndPressAsAScreenReader(box);
    else if (answerMessage == WM_KEYDOWN)
        PostMessageW(GetFocus(), WM_KEYDOWN, answerKey, 0);
    else if (answerMessage == WM_CLOSE)
        PostMessageW(box, WM_CLOSE, 0, 0);
    else
        PostMessageW(button, BM_CLICK, 0, 0);
}

// What a title bar of the box's DPI must hold to show the title whole, measured here
// from the system's own figures: the title in the caption font, the small icon, the three
// caption buttons window managers draw, and the frame's edges.
int titleBarNeeds(const std::u16string& title, int dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    EXPECT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi));
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE text{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(title.c_str()), static_cast<int>(title.size()), &text);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME, dpi);
    return text.cx + GetSystemMetricsForDpi(SM_CXSMICON, dpi) + 3 * GetSystemMetricsForDpi(SM_CXSIZE, dpi) +
           (frame.right - frame.left);
}

// The program's own icon, as its file carries it (this test carries the same resources),
// in the size the box's DPI asks for.
test_support::IconPixels programIcon(int widthMetric, int dpi)
{
    const int size = GetSystemMetricsForDpi(widthMetric, dpi);
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    test_support::IconPixels pixels = test_support::iconPixels(icon);
    if (icon)
        DestroyIcon(icon);
    return pixels;
}

// The box fits its whole title bar at its DPI (the screen's, where the run sets it) and
// shows the program's icon, big and small.
void expectWholeTitleAndOurIcon(const std::u16string& title)
{
    if (const char* screenDpi = std::getenv("ZAHLAWIYA_SCREEN_DPI"))
        EXPECT_EQ(seen.dpi, std::atoi(screenDpi));
    EXPECT_GE(seen.outerWidth, titleBarNeeds(title, seen.dpi));
    const test_support::IconPixels big = programIcon(SM_CXICON, seen.dpi);
    const test_support::IconPixels small = programIcon(SM_CXSMICON, seen.dpi);
    ASSERT_EQ(big.size, GetSystemMetricsForDpi(SM_CXICON, seen.dpi)) << "no icon of that size in this test's file";
    EXPECT_TRUE(seen.bigIcon == big) << "the big icon is not the program's";
    EXPECT_TRUE(seen.smallIcon == small) << "the small icon is not the program's";
}

TEST(Win32ErrorBox, ARightToLeftBoxTitledWithTheOwnersCaptionAndOneButton)
{
    DesignTable table;
    // A title longer than the message: the box is widened for it.
    table.window = {u"Owner", u"الحاسبة الزهلوفية ذات العنوان الطويل جدًا", 3000, 1500, {}};
    table.controls.push_back({u"Box", ControlKind::TextBox, u"", Placement{150, 150, 1335, 375}, 0});
    Form owner(table);
    owner.show();
    owner.setText(u"Box", u"١٢");

    const struct {
        const char* how;
        UINT message;
        WPARAM key;
    } answers[] = {{"button", BM_CLICK, 0}, {"Enter", WM_KEYDOWN, VK_RETURN},
                   {"Escape", WM_KEYDOWN, VK_ESCAPE}, {"close box", WM_CLOSE, 0},
                   {"a screen reader's press", WM_GETOBJECT, 0}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.how);
        seen = Seen{};
        answerMessage = answer.message;
        answerKey = answer.key;
        SetTimer(nullptr, 0, 20, inspectAndAnswer);
        showErrorBox(RuntimeError(ErrorCode::DivisionByZero, u"لا يمكن القسمة على صفر."), &owner);

        ASSERT_NE(seen.box, nullptr);
        EXPECT_FALSE(IsWindow(seen.box)); // answered and gone
        EXPECT_EQ(seen.title, L"الحاسبة الزهلوفية ذات العنوان الطويل جدًا");
        EXPECT_TRUE(seen.exStyle & WS_EX_LAYOUTRTL);
        EXPECT_FALSE(seen.ownerEnabled); // modal while it is up
        EXPECT_NE(std::find(seen.texts.begin(), seen.texts.end(), L"لا يمكن القسمة على صفر."), seen.texts.end());
        EXPECT_EQ(std::count(seen.texts.begin(), seen.texts.end(), L"موافق"), 1);
        expectWholeTitleAndOurIcon(owner.caption());
        // The program goes on: the owner takes input again and keeps what was typed.
        EXPECT_TRUE(IsWindowEnabled(win32::window(owner)));
        EXPECT_EQ(owner.text(u"Box"), u"١٢");
    }
    // The screen reader read a dialog named by its title, telling the message, then the
    // message as text and the one button.
    const auto& read = seen.accessible;
    ASSERT_EQ(read.size(), 3U);
    EXPECT_EQ(read[0].role, ROLE_SYSTEM_DIALOG);
    EXPECT_EQ(read[0].name, L"الحاسبة الزهلوفية ذات العنوان الطويل جدًا");
    EXPECT_EQ(read[0].description, L"لا يمكن القسمة على صفر.");
    EXPECT_EQ(read[1].role, ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(read[1].name, L"لا يمكن القسمة على صفر.");
    EXPECT_EQ(read[2].role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(read[2].name, L"موافق");
    EXPECT_EQ(read[2].action, L"اضغط");
    EXPECT_EQ(read[2].state, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT);
}

TEST(Win32ErrorBox, WithoutAnOwnerItIsTitledWithTheProgramsName)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Application application(argc, argv, {u"zahlawiya", u"الحاسبة الزهلوفية", u""});
    seen = Seen{};
    answerMessage = BM_CLICK;
    SetTimer(nullptr, 0, 20, inspectAndAnswer);
    showErrorBox(RuntimeError(ErrorCode::ClassNotRegistered, u"class missing"), nullptr);
    ASSERT_NE(seen.box, nullptr);
    EXPECT_EQ(seen.title, L"الحاسبة الزهلوفية");
    // The short title of the program's name, with a short message: the title sets the width.
    expectWholeTitleAndOurIcon(u"الحاسبة الزهلوفية");
}

TEST(Win32ErrorBox, AQuitAskedForWhileItIsUpReachesTheMainLoop)
{
    seen = Seen{};
    answerMessage = BM_CLICK;
    PostQuitMessage(5);
    SetTimer(nullptr, 0, 20, inspectAndAnswer);
    showErrorBox(RuntimeError(ErrorCode::ObjectFailed, u"failed"), nullptr);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 5U);
}

} // namespace
