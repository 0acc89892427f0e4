// The command cases and the clear and exit commands checked on any backend's form, through
// the form's text and a click the backend's test delivers.
#pragma once

#include "command_cases.h"

#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace calculator::testing {

// Form1 built with its commands and shown, with the error reports and the program's end
// recorded instead of shown or done. A backend's test registers the outside classes first.
class ShownForm1 : public ::testing::Test {
protected:
    virtual void registerClasses() = 0;

    void SetUp() override
    {
        registerClasses();
        previousReporter_ = platform::setErrorReporter(
            [this](const platform::RuntimeError& error, platform::Form*) { reported.push_back(error.message()); });
        previousEnder_ = platform::setProgramEnder([this](int status) { ended.push_back(status); });
        form = std::make_unique<platform::Form>(form1Design());
        bindCommands(*form);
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

template <class Click>
void expectCommandCases(platform::Form& form, Click click, std::vector<std::u16string>& reported,
                        const std::vector<int>& ended)
{
    for (const auto& c : commandCases) {
        SCOPED_TRACE(::testing::Message() << "case " << static_cast<int>(&c - commandCases));
        form.setText(u"Text1", c.first);
        form.setText(u"Text2", c.second);
        form.setText(u"Text3", u"old");
        reported.clear();
        click(c.command);
        EXPECT_EQ(form.text(u"Text1"), c.first);
        EXPECT_EQ(form.text(u"Text2"), c.second);
        EXPECT_EQ(form.text(u"Text3"), c.result);
        EXPECT_EQ(reported, c.error ? std::vector<std::u16string>{c.error} : std::vector<std::u16string>{});
        EXPECT_TRUE(ended.empty());
    }
}

template <class Click>
void expectClearThenExit(platform::Form& form, Click click, const std::vector<std::u16string>& reported,
                         const std::vector<int>& ended)
{
    form.setText(u"Text1", u"1");
    form.setText(u"Text2", u"2");
    form.setText(u"Text3", u"3");
    click(u"Command5");
    for (const char16_t* box : {u"Text1", u"Text2", u"Text3"})
        EXPECT_EQ(form.text(box), u"");
    EXPECT_TRUE(ended.empty());
    click(u"Command6");
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_TRUE(reported.empty());
}

} // namespace calculator::testing
