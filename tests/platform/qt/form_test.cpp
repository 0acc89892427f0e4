/*
 * Runs the shared form design against real Qt widgets and checks what the user and a screen reader
 * would meet: pixel geometry, window flags, events, errors, accessible names and keyboard focus.
 * The fixture registers the outside classes once and replaces the error reporter for each test, so
 * failures thrown in handlers are collected instead of shown. Tests build a form from a fresh
 * design table, bind handlers by name, then drive it through load, show, button presses or key
 * events and inspect the widgets behind it.
 */
#include "tests/platform/form_cases.h"
#include "tests/platform/recording_object.h"

#include "platform/class_registry.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/qt/form_widgets.h"
#include "platform/window_handles.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

using platform::test_support::RecordingObject;

// Holds the reporter that collects errors for the running test. Without it a report would open the
// modal box, which blocks until somebody presses its button.
class FormTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Unlike the headless suite's factory, this one makes a real QLabel. It is created as a
        // child of the widget passed in, so Qt deletes it together with that parent; the cast
        // relies on the form passing a QWidget, which the placement test confirms to be the client
        // area.
        registerClass(u"test.Label",
                      [](const ControlDesign& design, std::span<const std::uint8_t>, NativeControl parent) {
                          return OutsideControl{new QLabel(qt::toQString(design.stored.caption),
                                                           static_cast<QWidget*>(parent)),
                                                {}};
                      });
        test_support::registerRecordingObjectClass();
    }

    void SetUp() override
    {
        // Keeps the returned reporter for TearDown. The lambda captures the fixture, so it must
        // not stay installed once the test is over.
        previous_ = setErrorReporter([this](const RuntimeError& error, Form* owner) {
            reported.push_back(qt::toQString(error.message()));
            owners.push_back(owner);
        });
    }
    void TearDown() override { setErrorReporter(previous_); }

    static DesignTable design() { return test_support::formDesign(u"Caption"); }

    // Grows in step with owners, one entry in both for each report.
    std::vector<QString> reported;
    std::vector<Form*> owners;

private:
    ErrorReporter previous_;
};

TEST_F(FormTest, PlacesControlsInPixelsInsideAFixedClientArea)
{
    Form form(design());
    EXPECT_EQ(platform::qt::clientArea(form)->size(), QSize(200, 100));
    // Equal minimum and maximum sizes are what make a Qt window impossible to resize.
    EXPECT_EQ(platform::qt::window(form)->minimumSize(), platform::qt::window(form)->maximumSize());
    EXPECT_FALSE(platform::qt::window(form)->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(platform::qt::window(form)->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(platform::qt::window(form)->windowFlags() & Qt::WindowCloseButtonHint);
    // The left edge of 1500 design units becomes 1500 / 15 = 100 pixels, relative to the client
    // area.
    EXPECT_EQ(platform::qt::control(form, QStringLiteral("Box"))->geometry(), QRect(100, 10, 89, 25));
    EXPECT_EQ(platform::qt::control(form, QStringLiteral("Label"))->parentWidget(), platform::qt::clientArea(form));
    EXPECT_EQ(qobject_cast<QLabel*>(platform::qt::control(form, QStringLiteral("Label")))->text(), "Label");
    EXPECT_EQ(qobject_cast<QPushButton*>(platform::qt::control(form, QStringLiteral("First")))->text(), "First");
    // An object without a place gets no widget, so the lookup gives null, just as it does for a
    // name that is not in the design.
    EXPECT_EQ(platform::qt::control(form, QStringLiteral("Object")), nullptr);
    EXPECT_EQ(platform::qt::control(form, QStringLiteral("Nothing")), nullptr);
    EXPECT_EQ(test_support::lastObject->storedData, test_support::storedBytes);
}

TEST_F(FormTest, LoadRunsOnceOnTheHiddenWindowWithAResolvableHandle)
{
    // Outlives the inner block so that it can be resolved once more after the form is gone.
    std::int32_t handle = 0;
    {
        Form form(design());
        int loads = 0;
        form.bind(u"Win.Load", [&](Form& loaded) {
            ++loads;
            EXPECT_FALSE(platform::qt::window(loaded)->isVisible());
            handle = loaded.handle();
            EXPECT_EQ(windowFromHandle(handle), &form);
            callMethod(*loaded.object(u"Object"), RecordingObject::record,
                       {Variant::fromInt32(handle)});
        });
        // Called before show on purpose: the count must still be 1 after both.
        EXPECT_TRUE(form.load());
        form.show();
        EXPECT_EQ(loads, 1);
        EXPECT_NE(handle, 0);
        EXPECT_EQ(test_support::lastObject->handles, std::vector<std::int32_t>{handle});
        // Created while the first form is alive, since only then must the handles differ.
        Form other(design());
        EXPECT_NE(other.handle(), handle);
    }
    // Both forms were destroyed at the brace above, and a handle must stop resolving with its
    // form.
    EXPECT_EQ(windowFromHandle(handle), nullptr);
}

TEST_F(FormTest, ACallTheObjectRefusesIsARunTimeError)
{
    Form form(design());
    test_support::expectCallsRefused(*form.object(u"Object"));
}

TEST_F(FormTest, ALoadErrorIsReportedAndTheWindowStaysHidden)
{
    Form form(design());
    form.bind(u"Win.Load", [](Form&) {
        throw RuntimeError(ErrorCode::ObjectFailed, u"load failed");
    });
    // Load errors are written to standard error besides being reported, so the capture starts just
    // before the call.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(form.load());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("load failed"), std::string::npos);
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("load failed")});
    EXPECT_FALSE(platform::qt::window(form)->isVisible());
}

TEST_F(FormTest, AClickErrorIsReportedAndTheProgramGoesOn)
{
    Form form(design());
    int clicks = 0;
    form.bind(u"First.Click", [&](Form& clicked) {
        ++clicks;
        if (clicks == 1)
            throw RuntimeError(ErrorCode::Overflow, u"first click fails");
        clicked.setText(u"Box", u"second click ran");
    });
    form.show();
    auto* first = qobject_cast<QPushButton*>(platform::qt::control(form, QStringLiteral("First")));
    // click() runs the bound handler before it returns, so the report can be checked on the next
    // line. The handler's exception has to be stopped inside the form and not travel up through
    // Qt's signal code.
    first->click();
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("first click fails")});
    EXPECT_EQ(owners, std::vector<Form*>{&form});
    first->click();
    EXPECT_EQ(form.text(u"Box"), u"second click ran");
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(FormTest, AnAllocationThatFailsInAHandlerIsReportedAndWhatWasTypedStays)
{
    Form form(design());
    form.setText(u"Box", u"typed");
    form.bind(u"First.Click", [](Form& clicked) {
        // Reads the text before failing, so the check that "typed" survives also covers a handler
        // that had already begun working with the box.
        const std::u16string copy = clicked.text(u"Box");
        throw std::bad_alloc();
    });
    form.show();
    // Raising the event directly gives the handler's outcome: false, because it threw. The failure
    // is not a RuntimeError, yet it must reach the reporter as one, with the fixed out-of-memory
    // message.
    EXPECT_FALSE(form.raise(u"First.Click"));
    EXPECT_EQ(reported, std::vector<QString>{QString::fromUtf16(outOfMemoryMessage)});
    EXPECT_EQ(owners, std::vector<Form*>{&form});
    EXPECT_EQ(form.text(u"Box"), u"typed");

    // At load too, where the error is also written to standard error.
    form.bind(u"Win.Load", [](Form&) { throw std::bad_alloc(); });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(form.load());
    // The captured output is bytes, hence the message is converted to UTF-8 before the search.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(toUtf8(outOfMemoryMessage)), std::string::npos);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(FormTest, TextOfAControlThatIsNoTextBoxIsARunTimeError)
{
    Form form(design());
    EXPECT_THROW(form.text(u"First"), RuntimeError);
    test_support::expectTextOnlyInTextBoxes(form);
    EXPECT_THROW(form.setText(u"Missing", u""), RuntimeError);
    EXPECT_THROW(form.bind(u"Missing.Click", [](Form&) {}), std::invalid_argument);
}

TEST_F(FormTest, AMissingClassStopsTheBuild)
{
    DesignTable table = design();
    table.controls[0].className = u"test.Unregistered";
    // Written as try and catch because the error's code matters as well as its type.
    try {
        Form form(table);
        ADD_FAILURE() << "built without its class";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), ErrorCode::ClassNotRegistered);
    }
}

TEST_F(FormTest, ALabelNamesTheControlItCaptionsAndIsItsScreenReaderLabel)
{
    Form form(design());
    // Qt keeps these interfaces in its own cache and frees them with their widgets, so the test
    // does not delete them.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(platform::qt::control(form, "Box"));
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(platform::qt::control(form, "Label"));
    ASSERT_TRUE(box && label);
    EXPECT_EQ(box->text(QAccessible::Name), "Label");
    // The relation is checked from both ends: asked for its label, the box must give the label
    // widget, and asked what it labels, the label must give the box. A link set on one side only
    // would fail.
    const auto labelledBy = box->relations(QAccessible::Label);
    ASSERT_EQ(labelledBy.size(), 1);
    EXPECT_EQ(labelledBy[0].first->object(), label->object());
    const auto labels = label->relations(QAccessible::Labelled);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), box->object());

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(platform::qt::window(form));
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Caption");

    // A label that points at a name not in the design must stop the build with an exception
    // instead of leaving a control unnamed.
    DesignTable table = design();
    table.controls[0].labelFor = u"Missing";
    EXPECT_THROW(Form{table}, std::invalid_argument);
}

TEST_F(FormTest, FocusStartsAtTheLowestTabIndexAndTabFollowsTheIndicesAround)
{
    Form form(design());
    form.show();
    // focusWidget() is null until the window is active, and the next line dereferences it, so the
    // test has to stop here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(platform::qt::window(form)));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "First");
    // The focused widget is fetched again for every key, because each step begins where the one
    // before it ended. Shift+Tab is sent as Key_Backtab with Shift, the form in which Qt itself
    // delivers it.
    for (const test_support::TabStep& step : test_support::tabSteps) {
        if (step.backward)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), qt::toQString(step.focused))
            << (step.backward ? "Shift+Tab" : "Tab");
    }
    // A disabled control is passed over.
    platform::qt::control(form, "Box")->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "First");
}

} // namespace
