// The real calculator window with its Load bound to the skin, on the offscreen platform,
// with the error report recorded instead of shown.
#pragma once

#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/qt/form_widgets.h"
#include "skin/form1_load.h"
#include "skinctl/classes.h"
#include "skinctl/qt/skinned_window.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

class SkinnedForm1 : public testing::Test {
protected:
    void SetUp() override
    {
        skinctl::registerClasses();
        QApplication::setQuitOnLastWindowClosed(false);
        previousReporter_ = platform::setErrorReporter(
            [this](const platform::RuntimeError& error, platform::Form*) { reported.push_back(error); });
    }

    void TearDown() override
    {
        form.reset();
        platform::setErrorReporter(previousReporter_);
        skinctl::registerClasses(); // a test may have put a double in the skin's place
    }

    // Builds Form1 and runs its Load; returns Load's outcome.
    bool buildAndLoad()
    {
        form = std::make_unique<platform::Form>(calculator::form1Design());
        calculator::bindCommands(*form);
        form->bind(u"Form1.Load", skin::form1Load);
        return form->load();
    }

    void showActive()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(platform::qt::window(*form)));
    }

    QWidget* window() const { return platform::qt::window(*form); }
    skinctl::qt::SkinnedWindow* skinned() const { return skinctl::qt::SkinnedWindow::of(window()); }

    std::unique_ptr<platform::Form> form;
    std::vector<platform::RuntimeError> reported;

private:
    platform::ErrorReporter previousReporter_;
};
