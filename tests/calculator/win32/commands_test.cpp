// The calculator's commands on the Win32 form: the boxes' text through the edit controls,
// the commands by the buttons' BM_CLICK, with skinctl's Windows classes.
#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/program_end.h"
#include "platform/win32/form_windows.h"
#include "skinctl/classes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Win32Form1Test : public testing::Test {
protected:
    void SetUp() override
    {
        skinctl::registerClasses();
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

    void click(const char16_t* button) const
    {
        SendMessageW(platform::win32::control(*form, button), BM_CLICK, 0, 0);
    }

    std::unique_ptr<platform::Form> form;
    std::vector<std::u16string> reported;
    std::vector<int> ended;

private:
    platform::ErrorReporter previousReporter_;
    platform::ProgramEnder previousEnder_;
};

struct CommandCase {
    const char16_t* first;
    const char16_t* second;
    const char16_t* command;
    const char16_t* result; // Text3 afterwards; it held "old" before
    const char16_t* error;  // the report, or null
};

TEST_F(Win32Form1Test, OperationsWriteTheResultOrReportAndLeaveTheResultAlone)
{
    const CommandCase cases[] = {
        {u"12", u"3", u"Command1", u"15", nullptr},
        {u"12", u"3", u"Command2", u"9", nullptr},
        {u"12", u"3", u"Command3", u"36", nullptr},
        {u"3", u"12", u"Command4", u"0.25", nullptr},
        {u"0.1", u"0.2", u"Command1", u"0.3", nullptr},
        {u"\u0661\u0662", u" \u0663 ", u"Command3", u"36", nullptr},
        {u"5", u"0", u"Command4", u"old", u"لا يمكن القسمة على صفر."},
        {u"0", u"0", u"Command4", u"old", u"ناتج قسمة صفر على صفر غير معرّف."},
        {u"1e300", u"1e10", u"Command3", u"old", u"الناتج خارج النطاق."},
        {u"", u"3", u"Command1", u"old", u"أدخل العدد الأول."},
        {u"abc", u"3", u"Command2", u"old", u"العدد الأول غير صالح."},
        {u"12", u"1e400", u"Command3", u"old", u"العدد الثاني خارج النطاق."},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(&c - cases));
        form->setText(u"Text1", c.first);
        form->setText(u"Text2", c.second);
        form->setText(u"Text3", u"old");
        reported.clear();
        click(c.command);
        EXPECT_EQ(form->text(u"Text1"), c.first);
        EXPECT_EQ(form->text(u"Text2"), c.second);
        EXPECT_EQ(form->text(u"Text3"), c.result);
        EXPECT_EQ(reported, c.error ? std::vector<std::u16string>{c.error} : std::vector<std::u16string>{});
        EXPECT_TRUE(ended.empty());
    }
}

TEST_F(Win32Form1Test, ClearEmptiesTheBoxesAndExitEndsWithStatusZero)
{
    form->setText(u"Text1", u"1");
    form->setText(u"Text2", u"2");
    form->setText(u"Text3", u"3");
    click(u"Command5");
    for (const char16_t* box : {u"Text1", u"Text2", u"Text3"})
        EXPECT_EQ(form->text(box), u"");
    EXPECT_TRUE(ended.empty());
    click(u"Command6");
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_TRUE(reported.empty());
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
