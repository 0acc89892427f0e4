// The calculator's commands on the form of plain records: the boxes' text through the
// form, the commands by clicks the test delivers, with no display.
#include "../command_checks.h"

#include "platform/class_registry.h"
#include "platform/form.h"
#include "platform/headless/form_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace headless = platform::headless;

// Supplies what the shared checks leave to a backend: the outside classes, which the base's SetUp
// registers before it builds the form, and a way to click.
class HeadlessForm1Test : public calculator::testing::ShownForm1 {
protected:
    void registerClasses() override
    {
        // The skin library's classes, as display-only records that answer no calls.
        for (const char16_t* name : {u"skinctl.SkinLabel", u"skinctl.Skin"})
            platform::registerClass(name, [](const platform::ControlDesign&, std::span<const std::uint8_t>,
                                             platform::NativeControl) { return platform::OutsideControl{}; });
    }

    // A click that is not delivered fails the test here, but the test carries on.
    void click(const char16_t* button) const { EXPECT_TRUE(headless::click(*form, button)); }
};

TEST_F(HeadlessForm1Test, OperationsWriteTheResultOrReportAndLeaveTheResultAlone)
{
    calculator::testing::expectCommandCases(
        *form, [this](const char16_t* button) { click(button); }, reported, ended);
}

// Three tabs lead from Command1 through Command2 and Command3 to Text1, and one more reaches
// Text2. The second number is typed as an Arabic-Indic digit, so the result also depends on the
// conversion reading it as 3: 12 / 3 = 4.
TEST_F(HeadlessForm1Test, NumbersTypedAfterTabAreWhatTheCommandsRead)
{
    EXPECT_EQ(headless::focusedControl(*form), u"Command1");
    for (int i = 0; i < 3; ++i)
        headless::pressTab(*form);
    ASSERT_EQ(headless::focusedControl(*form), u"Text1");
    headless::type(*form, u"12");
    headless::pressTab(*form);
    headless::type(*form, u"٣");
    click(u"Command4");
    EXPECT_EQ(form->text(u"Text3"), u"4");
    EXPECT_TRUE(reported.empty());
}

TEST_F(HeadlessForm1Test, TabWalksTheIndicesAroundBothWays)
{
    // Nine controls in tab order, with Command1 repeated at the end so that the step from Command6
    // back to the start is checked like the others.
    const std::u16string chain[] = {u"Command1", u"Command2", u"Command3", u"Text1",    u"Text2",
                                    u"Command4", u"Text3",    u"Command5", u"Command6", u"Command1"};
    EXPECT_EQ(headless::focusedControl(*form), chain[0]);
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        headless::pressTab(*form);
        EXPECT_EQ(headless::focusedControl(*form), chain[i]);
    }
    // Starts on the final Command1, where the forward walk stopped. The first backward step must
    // therefore wrap to Command6, chain[8], and the last returns to chain[0].
    for (std::size_t i = std::size(chain) - 1; i > 0; --i) {
        headless::pressTab(*form, true);
        EXPECT_EQ(headless::focusedControl(*form), chain[i - 1]);
    }
}

TEST_F(HeadlessForm1Test, ClearEmptiesTheBoxesAndExitEndsWithStatusZero)
{
    calculator::testing::expectClearThenExit(
        *form, [this](const char16_t* button) { click(button); }, reported, ended);
}

} // namespace
