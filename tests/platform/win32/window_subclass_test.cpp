// Subclass chains kept in the process: the order procedures see a message in, the window's
// own procedure at the end, procedures taken out while they run, and the window's own
// procedure given back.
#include "platform/win32/window_subclass.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

using namespace platform::win32;

namespace {

constexpr UINT probe = WM_APP + 1;
std::string seen; // who saw the probe, in order

LRESULT CALLBACK ownProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == probe) {
        seen += "own";
        return 7;
    }
    if (message == WM_NCDESTROY)
        seen += "own-destroyed";
    return DefWindowProcW(window, message, wParam, lParam);
}

// Marks its data's letter and passes the message on.
LRESULT CALLBACK passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data)
{
    if (message == probe)
        seen += static_cast<char>(data);
    return defSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK passOnToo(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data)
{
    return passOn(window, message, wParam, lParam, data);
}

// Answers the probe itself: nothing below sees it.
LRESULT CALLBACK answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR)
{
    if (message == probe) {
        seen += "answer";
        return 42;
    }
    return defSubclassProc(window, message, wParam, lParam);
}

// Takes itself out in the middle of the probe and at WM_NCDESTROY, as the skin's do.
LRESULT CALLBACK leaving(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data)
{
    if (message == probe || message == WM_NCDESTROY) {
        removeWindowSubclass(window, leaving);
        if (message == probe)
            seen += static_cast<char>(data);
    }
    return defSubclassProc(window, message, wParam, lParam);
}

WNDPROC ours = nullptr;

LRESULT CALLBACK otherInFront(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == probe)
        seen += "other";
    return CallWindowProcW(ours, window, message, wParam, lParam);
}

class WindowSubclassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            WNDCLASSW c{};
            c.lpfnWndProc = ownProcedure;
            c.hInstance = GetModuleHandleW(nullptr);
            c.lpszClassName = L"SubclassTestWindow";
            return RegisterClassW(&c) != 0;
        }();
        ASSERT_TRUE(registered);
        window = CreateWindowExW(0, L"SubclassTestWindow", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        seen.clear();
    }
    void TearDown() override
    {
        if (window && IsWindow(window))
            DestroyWindow(window);
    }
    LRESULT sendProbe()
    {
        seen.clear();
        return SendMessageW(window, probe, 0, 0);
    }
    HWND window = nullptr;
};

TEST_F(WindowSubclassTest, TheLatestSeesAMessageFirstAndTheWindowsOwnLast)
{
    ASSERT_TRUE(setWindowSubclass(window, passOn, 'a'));
    ASSERT_TRUE(setWindowSubclass(window, passOnToo, 'b'));
    EXPECT_EQ(sendProbe(), 7);
    EXPECT_EQ(seen, "baown");
    // The same procedure again changes its data, not its place.
    ASSERT_TRUE(setWindowSubclass(window, passOn, 'c'));
    sendProbe();
    EXPECT_EQ(seen, "bcown");
    // One that answers stops the message there.
    ASSERT_TRUE(setWindowSubclass(window, answer, 0));
    EXPECT_EQ(sendProbe(), 42);
    EXPECT_EQ(seen, "answer");
}

TEST_F(WindowSubclassTest, TakenOutTheWindowHasItsOwnProcedureBack)
{
    const LONG_PTR own = GetWindowLongPtrW(window, GWLP_WNDPROC);
    ASSERT_TRUE(setWindowSubclass(window, passOn, 'a'));
    ASSERT_TRUE(setWindowSubclass(window, passOnToo, 'b'));
    EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), own);
    removeWindowSubclass(window, passOnToo);
    sendProbe();
    EXPECT_EQ(seen, "aown");
    removeWindowSubclass(window, passOn);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), own);
    sendProbe();
    EXPECT_EQ(seen, "own");
    // And a chain can be started on it again.
    ASSERT_TRUE(setWindowSubclass(window, passOnToo, 'd'));
    sendProbe();
    EXPECT_EQ(seen, "down");
}

TEST_F(WindowSubclassTest, AProcedureTakingItselfOutWhileItRunsStillPassesTheMessageOn)
{
    ASSERT_TRUE(setWindowSubclass(window, passOn, 'a'));
    ASSERT_TRUE(setWindowSubclass(window, leaving, 'x'));
    ASSERT_TRUE(setWindowSubclass(window, passOnToo, 'b'));
    EXPECT_EQ(sendProbe(), 7);
    EXPECT_EQ(seen, "bxaown");
    sendProbe();
    EXPECT_EQ(seen, "baown");
}

TEST_F(WindowSubclassTest, AProcedureOfAnotherInFrontIsKeptWhenOursGo)
{
    ASSERT_TRUE(setWindowSubclass(window, passOn, 'a'));
    // Someone else's procedure put in front of ours, calling ours in turn.
    ours = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(otherInFront));
    removeWindowSubclass(window, passOn);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(otherInFront));
    EXPECT_EQ(sendProbe(), 7);
    EXPECT_EQ(seen, "otherown");
}

TEST_F(WindowSubclassTest, TheWindowsOwnProcedureSeesItsDestructionAndTheChainEndsWithIt)
{
    ASSERT_TRUE(setWindowSubclass(window, passOn, 'a'));
    ASSERT_TRUE(setWindowSubclass(window, leaving, 'x'));
    seen.clear();
    DestroyWindow(window);
    EXPECT_EQ(seen, "own-destroyed");
    // Nothing of the chain is left to call into.
    EXPECT_EQ(defSubclassProc(window, probe, 0, 0), 0);
    window = nullptr;
}

} // namespace
