// The calculator's commands on the form of plain records: the boxes' text through the
// form, the commands by clicks the test delivers, with no display.
#include "../command_cases.h"

#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/class_registry.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/headless/form_records.h"
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace headless = platform::headless;

class HeadlessForm1Test : public testing::Test {
protected:
    void SetUp() override
    {
        // The skin library's classes, as display-only records that answer no calls.
        for (const char16_t* name : {u"skinctl.SkinLabel", u"skinctl.Skin"})
            platform::registerClass(name, [](const platform::ControlDesign&, std::span<const std::uint8_t>,
                                             platform::NativeControl) { return platform::OutsideControl{}; });
        previousReporter_ = platform::setErrorReporter(
            [this](const platform::RuntimeError& error, platform::Form*) { reported.push_back(error.message()); });
        previousEnder_ = platform::setProgramEnder([this](int status) { ended.push_back(status); });
        form = std::make_unique<platform::Form>(calculator::form1Design());
        calculator::bindCommands(*form);
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        platform::setErrorReporter(previousReporter_);
        platform::setProgramEnder(previousEnder_);
    }

    std::unique_ptr<platform::Form> form;
    std::vector<std::u16string> reported;
    std::vector<int> ended;

private:
    platform::ErrorReporter previousReporter_;
    platform::ProgramEnder previousEnder_;
};

TEST_F(HeadlessForm1Test, OperationsWriteTheResultOrReportAndLeaveTheResultAlone)
{
    using calculator::testing::commandCases;
    for (const auto& c : commandCases) {
        SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(&c - commandCases));
        form->setText(u"Text1", c.first);
        form->setText(u"Text2", c.second);
        form->setText(u"Text3", u"old");
        reported.clear();
        EXPECT_TRUE(headless::click(*form, c.command));
        EXPECT_EQ(form->text(u"Text1"), c.first);
        EXPECT_EQ(form->text(u"Text2"), c.second);
        EXPECT_EQ(form->text(u"Text3"), c.result);
        EXPECT_EQ(reported, c.error ? std::vector<std::u16string>{c.error} : std::vector<std::u16string>{});
        EXPECT_TRUE(ended.empty());
    }
}

TEST_F(HeadlessForm1Test, NumbersTypedAfterTabAreWhatTheCommandsRead)
{
    EXPECT_EQ(headless::focusedControl(*form), u"Command1");
    for (int i = 0; i < 3; ++i)
        headless::pressTab(*form);
    ASSERT_EQ(headless::focusedControl(*form), u"Text1");
    headless::type(*form, u"12");
    headless::pressTab(*form);
    headless::type(*form, u"٣");
    headless::click(*form, u"Command4");
    EXPECT_EQ(form->text(u"Text3"), u"4");
    EXPECT_TRUE(reported.empty());
}

TEST_F(HeadlessForm1Test, TabWalksTheIndicesAroundBothWays)
{
    const std::u16string chain[] = {u"Command1", u"Command2", u"Command3", u"Text1",    u"Text2",
                                    u"Command4", u"Text3",    u"Command5", u"Command6", u"Command1"};
    EXPECT_EQ(headless::focusedControl(*form), chain[0]);
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        headless::pressTab(*form);
        EXPECT_EQ(headless::focusedControl(*form), chain[i]);
    }
    for (std::size_t i = std::size(chain) - 1; i > 0; --i) {
        headless::pressTab(*form, true);
        EXPECT_EQ(headless::focusedControl(*form), chain[i - 1]);
    }
}

TEST_F(HeadlessForm1Test, ClearEmptiesTheBoxesAndExitEndsWithStatusZero)
{
    form->setText(u"Text1", u"1");
    form->setText(u"Text2", u"2");
    form->setText(u"Text3", u"3");
    headless::click(*form, u"Command5");
    for (const char16_t* box : {u"Text1", u"Text2", u"Text3"})
        EXPECT_EQ(form->text(box), u"");
    EXPECT_TRUE(ended.empty());
    headless::click(*form, u"Command6");
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_TRUE(reported.empty());
}

} // namespace
