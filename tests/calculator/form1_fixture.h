// The real calculator window on the offscreen platform, with the error report and the end
// of the program recorded instead of shown or done.
#pragma once

#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/qt/form_widgets.h"
#include "platform/program_end.h"
#include "platform/qt/text_box.h"
#include "skinctl/classes.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Builds and shows a fresh form for each test. A fatal failure in SetUp skips the test body but
// still runs TearDown, so the handlers are put back either way.
class Form1Test : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the form is built, since its design uses these classes.
        skinctl::registerClasses();
        previousReporter_ = platform::setErrorReporter(
            [this](const platform::RuntimeError& error, platform::Form*) {
                reported.push_back(platform::qt::toQString(error.message()));
            });
        previousEnder_ = platform::setProgramEnder([this](int status) { ended.push_back(status); });
        form = std::make_unique<platform::Form>(calculator::form1Design());
        calculator::bindCommands(*form);
        ASSERT_TRUE(form->load());
        form->show();
        // Keyboard focus needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(platform::qt::window(*form)));
    }

    void TearDown() override
    {
        // Destroyed while the recorders are still installed, so anything it reports on the way out
        // is still caught.
        form.reset();
        platform::setErrorReporter(previousReporter_);
        platform::setProgramEnder(previousEnder_);
    }

    // Null if the named control is missing or is not a text box; the tests use the result
    // unchecked.
    platform::qt::TextBox* box(const char* name) const
    {
        return qobject_cast<platform::qt::TextBox*>(platform::qt::control(*form, QString::fromLatin1(name)));
    }
    QPushButton* button(const char* name) const
    {
        return qobject_cast<QPushButton*>(platform::qt::control(*form, QString::fromLatin1(name)));
    }

    std::unique_ptr<platform::Form> form;
    // Filled by the handlers through this, in the order of the calls.
    std::vector<QString> reported;
    std::vector<int> ended;

private:
    platform::ErrorReporter previousReporter_;
    platform::ProgramEnder previousEnder_;
};
