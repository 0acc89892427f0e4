// The command cases and the clear and exit commands checked on any backend's form, through
// the form's text and a click the backend's test delivers.
#pragma once

#include "command_cases.h"

#include "platform/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calculator::testing {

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
