/*
 * Builds real windows from one shared test design and checks their layout, focus, events, errors
 * and ending by talking to them as Windows would. A sent message has been handled when the call
 * returns, while keys and posted messages need a pump that passes them through
 * win32::dispatchMessage, or Application::run. The fixture puts a recording error reporter in
 * place for each test, so errors land in lists instead of going to the reporter set before. Queue,
 * key state and hooks belong to the thread or process and outlive a form, so the fixture resets
 * them around each test.
 */
#include "../form_cases.h"
#include "../recording_object.h"

#include "platform/application.h"
#include "platform/class_registry.h"
#include "static_label_class.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/program_end.h"
#include "platform/window_handles.h"
#include "platform/win32/com_dispatch.h"
#include "platform/win32/dpi.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/message_loop.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using platform::test_support::RecordingObject;

std::wstring windowText(HWND window)
{
    // GetWindowTextW counts the closing null in its limit, so the buffer is one longer than the
    // text; the resize then keeps just the characters copied, which gives an empty string for an
    // empty caption.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A control's place in its parent's client coordinates.
RECT placeOf(HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    // A RECT is mapped as two points, its corners, from the screen (the null window) to the
    // parent.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Runs what is queued (posted clicks, translated characters) through the loop's own path.
void pumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PM_REMOVE has taken the quit off the queue, so it is posted again with its status.
            // The return must follow at once, or the loop would fetch its own quit again without
            // end.
            PostQuitMessage(static_cast<int>(message.wParam)); // left for the test to see
            return;
        }
        win32::dispatchMessage(message);
    }
}

// Runs what is queued and takes the WM_QUIT that is waiting, if any: its status, or -1.
int takeQuit()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Windows hands out a posted quit only after the other posted messages, so handlers
        // already queued have run by the time the status is returned.
        if (message.message == WM_QUIT)
            return static_cast<int>(message.wParam);
        win32::dispatchMessage(message); // painting too, which is never done otherwise
    }
    return -1;
}

void setShift(bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit means "down" to GetKeyState. The table belongs to the calling thread, so the
    // real keyboard is untouched.
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// A key as the keyboard sends it to the focused window, through the message loop's path.
void pressKey(WPARAM key)
{
    // Read once: the release goes to the window that got the press, even when the press moved the
    // focus, as Tab does.
    HWND focus = GetFocus();
    // The scan code sits in bits 16 to 23 of the message's lParam; the 1 added below is the repeat
    // count.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    win32::dispatchMessage(MSG{focus, WM_KEYDOWN, key, 1 | scan, 0, {}});
    // Bits 30 and 31 mark a key that was down and is now being released.
    win32::dispatchMessage(MSG{focus, WM_KEYUP, key, 1 | scan | (3 << 30), 0, {}});
    // A typed character arrives as a separately posted message, so without this pump a box would
    // not yet hold it.
    pumpMessages();
}

BOOL CALLBACK countWindow(HWND, LPARAM count)
{
    // The LPARAM carries the address of the caller's counter; returning TRUE keeps the enumeration
    // going.
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int threadWindowCount()
{
    int count = 0;
    // Counts top-level windows, hidden ones included, but not the controls inside them.
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Test forms are locals of the test body, so they are destroyed before TearDown restores the hooks
// and empties the queue.
class Win32FormTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Registered once for the whole suite, before any form is built from the design that names
        // these classes.
        test_support::registerStaticLabelClass(u"test.Label");
        test_support::registerRecordingObjectClass();
    }

    void SetUp() override
    {
        setShift(false);
        // The reporter captures this fixture, so it must be taken out again in TearDown, before
        // the fixture dies.
        previous_ = setErrorReporter([this](const RuntimeError& error, Form* owner) {
            reported.push_back(error.message());
            owners.push_back(owner);
        });
        previousEnder_ = setProgramEnder({});
    }
    void TearDown() override
    {
        setShift(false);
        setErrorReporter(previous_);
        setProgramEnder(previousEnder_);
        // A quit left waiting would end the loop of the next test, so it is taken here and its
        // status dropped.
        takeQuit();
        win32::setQuitRequested(false);
    }

    static DesignTable design() { return test_support::formDesign(u"النافذة"); }

    // Filled together by the reporter: entry i of both lists describes the same error.
    std::vector<std::u16string> reported;
    std::vector<Form*> owners;

private:
    ErrorReporter previous_;
    ProgramEnder previousEnder_;
};

TEST_F(Win32FormTest, AFixedWindowOfTheDesignedClientSizeWithControlsAtTheirPlaces)
{
    Form form(design());
    HWND window = win32::window(form);
    const int dpi = win32::dpi(form);
    RECT client;
    GetClientRect(window, &client);
    // Computed with scaled(), so these two checks hold at any DPI, unlike the fixed pixel places
    // further down.
    EXPECT_EQ(client.right, win32::scaled(200, dpi));
    EXPECT_EQ(client.bottom, win32::scaled(100, dpi));
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(IsWindowVisible(window)); // shown by show() alone
    EXPECT_EQ(windowText(window), L"النافذة");

    ASSERT_EQ(dpi, 96) << "the places below are those at 96 dpi";
    const RECT box = placeOf(win32::control(form, u"Box"));
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right - box.left, 89);
    EXPECT_EQ(box.bottom - box.top, 25);
    const RECT first = placeOf(win32::control(form, u"First"));
    EXPECT_EQ(first.left, 10);
    EXPECT_EQ(first.right - first.left, 89);
    EXPECT_EQ(first.bottom - first.top, 33);
    HWND label = win32::control(form, u"Label");
    EXPECT_EQ(GetParent(label), win32::clientArea(form));
    EXPECT_EQ(placeOf(label).top, 80);
    EXPECT_EQ(windowText(label), L"Label");
    EXPECT_EQ(windowText(win32::control(form, u"First")), L"First");
    EXPECT_EQ(win32::control(form, u"Object"), nullptr); // an object without place
    // The object has no window, yet it was created and given its stored bytes.
    EXPECT_EQ(test_support::lastObject->storedData, test_support::storedBytes);
}

TEST_F(Win32FormTest, MovedToAScreenOfAnotherDpiItIsLaidOutAgainAtThatScale)
{
    Form form(design());
    HWND window = win32::window(form);
    ASSERT_EQ(win32::dpi(form), 96);
    RECT suggested;
    GetWindowRect(window, &suggested);
    // Sent by hand, with the new DPI in both halves of wParam. The suggested rectangle is the
    // window's present one, so the scale changes without a move.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(win32::dpi(form), 144);
    // (The window's frame is the system's at the new DPI only on a real move, so the
    // client area is measured here, not the frame.)
    RECT client;
    GetClientRect(win32::clientArea(form), &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 150);
    // Edges scaled, so the box's 100..189 becomes 150..284 (not 150 plus 89 x 1.5 rounded).
    const RECT box = placeOf(win32::control(form, u"Box"));
    EXPECT_EQ(box.left, 150);
    EXPECT_EQ(box.right, 284);
    EXPECT_EQ(box.top, 15);
    // The bottom edge was 10 + 25 = 35, and 35 x 1.5 = 52.5 rounds up to 53.
    EXPECT_EQ(box.bottom, 53);
    // The message font at the new scale: taller than the one it replaces.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(win32::control(form, u"Box"), WM_GETFONT, 0, 0)), sizeof font, &font);
    HFONT at96 = win32::createMessageFont(96);
    LOGFONTW font96{};
    GetObjectW(at96, sizeof font96, &font96);
    DeleteObject(at96);
    // Font heights may be negative, which marks a character height, so sizes are compared: 12 at
    // 96 dpi would have to become 18.
    EXPECT_EQ(std::abs(font.lfHeight), MulDiv(std::abs(font96.lfHeight), 144, 96));
}

TEST_F(Win32FormTest, TextBoxesCentreRightToLeftWithoutLimitAndButtonsArePlainPushButtons)
{
    Form form(design());
    HWND box = win32::control(form, u"Box");
    const LONG style = GetWindowLongW(box, GWL_STYLE);
    EXPECT_TRUE(style & ES_CENTER);
    EXPECT_FALSE(style & ES_MULTILINE);
    EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_RTLREADING);
    // No limit: far past an edit box's default of 30000 characters.
    const std::wstring long_(100000, L'٣');
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(long_.c_str()));
    EXPECT_EQ(form.text(u"Box").size(), long_.size());
    for (const char16_t* name : {u"First", u"Second"}) {
        HWND button = win32::control(form, name);
        EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON); // no default button
        // Equal handles, not just equal looks: the buttons and the box share one font object.
        EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), SendMessageW(box, WM_GETFONT, 0, 0));
    }
    EXPECT_NE(SendMessageW(box, WM_GETFONT, 0, 0), 0); // the message font, not the system one
}

TEST_F(Win32FormTest, ShowFocusesTheLowestTabIndexAndTabWrapsBothWays)
{
    Form form(design());
    form.show();
    HWND first = win32::control(form, u"First");
    HWND box = win32::control(form, u"Box");
    EXPECT_TRUE(IsWindowVisible(win32::window(form)));
    EXPECT_EQ(GetFocus(), first);

    // Each step starts from the focus the one before it left, beginning at First, so the order of
    // the table matters.
    for (const test_support::TabStep& step : test_support::tabSteps) {
        setShift(step.backward);
        pressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), win32::control(form, step.focused)) << (step.backward ? "Shift+Tab" : "Tab");
    }
    setShift(false);
    // A disabled control is passed over.
    EnableWindow(box, FALSE);
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), first);
    EXPECT_TRUE(reported.empty());
}

TEST_F(Win32FormTest, LoadRunsBeforeTheFirstShowWithAHandleThatIsTheWindowsOwn)
{
    Form form(design());
    // Starts as true, so the test also fails if the handler never runs.
    bool visibleAtLoad = true;
    Form* resolved = nullptr;
    form.bind(u"Win.Load", [&](Form& f) {
        visibleAtLoad = IsWindowVisible(win32::window(f));
        resolved = windowFromHandle(f.handle());
        callMethod(*f.object(u"Object"), RecordingObject::record, {Variant::fromInt32(f.handle())});
    });
    EXPECT_TRUE(form.load());
    EXPECT_FALSE(visibleAtLoad);
    EXPECT_EQ(resolved, &form);
    // Window handles have 32 significant bits even in a 64-bit process, so the narrowed number
    // still identifies the window.
    EXPECT_EQ(form.handle(), static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(win32::window(form))));
    // A list of exactly one handle also shows that the method was called once.
    EXPECT_EQ(test_support::lastObject->handles, std::vector<std::int32_t>{form.handle()});
    // The object the form hands out is the COM face, so the call crossed IDispatch::Invoke.
    EXPECT_NE(dynamic_cast<win32::ComDispatchClient*>(form.object(u"Object").get()), nullptr);
}

TEST_F(Win32FormTest, ButtonsRaiseClickByMouseEnterAndSpaceButKeysInABoxDoNothing)
{
    Form form(design());
    std::vector<std::u16string> clicks;
    form.bind(u"First.Click", [&](Form&) { clicks.push_back(u"First"); });
    form.bind(u"Second.Click", [&](Form&) { clicks.push_back(u"Second"); });
    form.show();
    // BM_CLICK acts as a mouse press and release, and the handler has run by the time the call
    // returns.
    SendMessageW(win32::control(form, u"Second"), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, std::vector<std::u16string>{u"Second"});

    clicks.clear();
    SetFocus(win32::control(form, u"First"));
    pressKey(VK_RETURN);
    pressKey(VK_SPACE);
    pressKey(VK_ESCAPE);
    // Three keys but two clicks: Enter and Space each press First, and Escape presses nothing.
    EXPECT_EQ(clicks, (std::vector<std::u16string>{u"First", u"First"}));

    clicks.clear();
    HWND box = win32::control(form, u"Box");
    SetFocus(box);
    form.setText(u"Box", u"12");
    pressKey(VK_RETURN);
    pressKey(VK_ESCAPE);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(form.text(u"Box"), u"12");
    EXPECT_EQ(GetFocus(), box);
}

TEST_F(Win32FormTest, TheKeypadsDecimalKeyTypesAPointInABox)
{
    Form form(design());
    form.show();
    HWND box = win32::control(form, u"Box");
    SetFocus(box);
    form.setText(u"Box", u"3");
    // Puts the caret after the 3; at the start of the text the keys would give ".53".
    SendMessageW(box, EM_SETSEL, 1, 1);
    pressKey(VK_DECIMAL);
    pressKey('5');
    EXPECT_EQ(form.text(u"Box"), u"3.5");
}

TEST_F(Win32FormTest, AnErrorIsReportedWithItsOwnerAndTheProgramGoesOn)
{
    Form form(design());
    int clicks = 0;
    form.bind(u"First.Click", [&](Form&) {
        ++clicks;
        throw RuntimeError(ErrorCode::DivisionByZero, u"لا يمكن القسمة على صفر.");
    });
    form.show();
    form.setText(u"Box", u"مكتوب");
    HWND first = win32::control(form, u"First");
    SendMessageW(first, BM_CLICK, 0, 0);
    // The second click shows that the first exception was caught on the way out of the handler and
    // left the button working.
    SendMessageW(first, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reported, (std::vector<std::u16string>{u"لا يمكن القسمة على صفر.", u"لا يمكن القسمة على صفر."}));
    EXPECT_EQ(owners, (std::vector<Form*>{&form, &form}));
    EXPECT_TRUE(IsWindow(win32::window(form)));
    EXPECT_EQ(form.text(u"Box"), u"مكتوب");
    // An error must not ask the program to quit, so no status is waiting.
    EXPECT_EQ(takeQuit(), -1);
}

TEST_F(Win32FormTest, TextRoundTripsArabicAndOnlyTextBoxesHaveText)
{
    Form form(design());
    test_support::expectTextOnlyInTextBoxes(form);
}

TEST_F(Win32FormTest, ClosingTheWindowEndsTheLoopWithStatusZeroAndFreesItsHandle)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Application application(argc, argv, {u"test", u"Test", u""});
    Form form(design());
    form.show();
    // Kept now, because the checks after the loop need the number of a window that is gone by
    // then.
    const std::int32_t handle = form.handle();
    // Posted, not sent, so that the close is handled inside run().
    PostMessageW(win32::window(form), WM_CLOSE, 0, 0);
    EXPECT_EQ(application.run(), 0);
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(static_cast<std::intptr_t>(handle))));
    EXPECT_EQ(windowFromHandle(handle), nullptr);

    // Alt+F4 is the window manager's close, through the system menu's command.
    Form again(design());
    // The same application runs a second time, so the first quit must not linger and end this loop
    // early.
    again.show();
    PostMessageW(win32::window(again), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(application.run(), 0);
    EXPECT_FALSE(IsWindow(win32::window(again)));
}

TEST_F(Win32FormTest, EndingTheProgramStopsTheLoopWithItsStatusBeforeAnyOtherHandler)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Application application(argc, argv, {u"test", u"Test", u""});
    Form form(design());
    bool secondRan = false;
    form.bind(u"First.Click", [](Form& f) {
        // Queued before the program is ended, so Second's click is already waiting when the loop
        // is told to stop.
        PostMessageW(win32::control(f, u"Second"), BM_CLICK, 0, 0);
        endProgram(3);
    });
    form.bind(u"Second.Click", [&](Form&) { secondRan = true; });
    form.show();
    PostMessageW(win32::control(form, u"First"), BM_CLICK, 0, 0);
    EXPECT_EQ(application.run(), 3);
    EXPECT_FALSE(secondRan);
    EXPECT_TRUE(IsWindow(win32::window(form))); // the window goes with its form
}

TEST_F(Win32FormTest, AFormThatGoesAwayEndsNoLoop)
{
    { Form form(design()); form.show(); }
    // The form was destroyed without being closed by the user, and that must post no quit.
    EXPECT_EQ(takeQuit(), -1);
}

TEST_F(Win32FormTest, AMissingClassIsReportedAsNotRegisteredAndLeavesNoWindow)
{
    DesignTable table = design();
    table.controls[0].className = u"test.Missing";
    const int before = threadWindowCount();
    try {
        // When a constructor throws, the form's own destructor does not run, so the window count
        // below checks that building cleans up after itself.
        Form form(table);
        ADD_FAILURE() << "built a form of an unknown class";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), ErrorCode::ClassNotRegistered);
    }
    EXPECT_EQ(threadWindowCount(), before);
    EXPECT_EQ(takeQuit(), -1);
}

} // namespace
