// The calculator's commands on the Win32 form: the boxes' text through the edit controls,
// the commands by the buttons' BM_CLICK, with skinctl's Windows classes.
#include "../command_checks.h"

#include "platform/form.h"
#include "platform/win32/form_windows.h"
#include "skinctl/classes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

class Win32Form1Test : public calculator::testing::ShownForm1 {
protected:
    void registerClasses() override { skinctl::registerClasses(); }

    void click(const char16_t* button) const
    {
        SendMessageW(platform::win32::control(*form, button), BM_CLICK, 0, 0);
    }
};

TEST_F(Win32Form1Test, OperationsWriteTheResultOrReportAndLeaveTheResultAlone)
{
    calculator::testing::expectCommandCases(
        *form, [this](const char16_t* button) { click(button); }, reported, ended);
}

TEST_F(Win32Form1Test, ClearEmptiesTheBoxesAndExitEndsWithStatusZero)
{
    calculator::testing::expectClearThenExit(
        *form, [this](const char16_t* button) { click(button); }, reported, ended);
}

TEST_F(Win32Form1Test, TheLabelsAreChildrenOfTheClientAreaWithTheirCaptions)
{
    HWND label = platform::win32::control(*form, u"SkinLabel2");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(GetParent(label), platform::win32::clientArea(*form));
    wchar_t caption[64];
    GetWindowTextW(label, caption, 64);
    EXPECT_EQ(std::wstring(caption), L"العدد الأول");
    // Display only: Tab passes over it.
    EXPECT_FALSE(GetWindowLongW(label, GWL_STYLE) & WS_TABSTOP);
}

} // namespace
