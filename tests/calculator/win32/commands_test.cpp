// The calculator's commands on the Win32 form: the boxes' text through the edit controls,
// the commands by the buttons' BM_CLICK, with skinctl's Windows classes.
#include "../command_checks.h"

#include "platform/form.h"
#include "platform/win32/form_windows.h"
#include "skinctl/classes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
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

TEST_F(Win32Form1Test, TheLabelsAreDrawnByTheClientAreaWithNoWindowsOfTheirOwn)
{
    // Only the boxes and the buttons are windows: a window each costs the start dearly.
    HWND clientArea = platform::win32::clientArea(*form);
    int children = 0;
    for (HWND child = GetWindow(clientArea, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ++children;
    EXPECT_EQ(children, 9);
    for (const char16_t* name : {u"SkinLabel1", u"SkinLabel2", u"SkinLabel3", u"SkinLabel4", u"SkinLabel5", u"SkinLabel6"}) {
        EXPECT_EQ(platform::win32::control(*form, name), nullptr);
        EXPECT_TRUE(platform::win32::controlPlaceOnScreen(*form, name).has_value());
    }
    // Still at its designed place: SkinLabel2 at (80, 72), 49 x 17 design pixels.
    const std::optional<RECT> caption = platform::win32::controlPlaceOnScreen(*form, u"SkinLabel2");
    ASSERT_TRUE(caption.has_value());
    POINT corner{0, 0};
    ClientToScreen(clientArea, &corner);
    const int dpi = platform::win32::dpi(*form);
    EXPECT_EQ(caption->left - corner.x, MulDiv(80, dpi, 96));
    EXPECT_EQ(caption->top - corner.y, MulDiv(72, dpi, 96));
    EXPECT_EQ(caption->right - corner.x, MulDiv(80 + 49, dpi, 96));
    EXPECT_EQ(caption->bottom - corner.y, MulDiv(72 + 17, dpi, 96));
}

} // namespace
