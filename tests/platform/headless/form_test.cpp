// The form on the backend of records: the whole form, its events and its tab order, with
// no display.
#include "../form_cases.h"
#include "../recording_object.h"

#include "platform/class_registry.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/headless/form_records.h"
#include "platform/window_handles.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

using platform::test_support::RecordingObject;

// Registers the stored resource and the outside classes once for the suite, since the registry
// outlives a single test, and swaps the error reporter around each test so that a failing handler
// ends up in the two vectors.
class HeadlessFormTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string bytes = test_support::storedBytes;
        headless::storeResource(u"test/stored_bytes.txt",
                                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        // The factory hands back an empty OutsideControl because nothing is drawn here; the
        // caption that the tests read comes from the form's own record of the control.
        registerClass(u"test.Label", [](const ControlDesign&, std::span<const std::uint8_t>, NativeControl) {
            return OutsideControl{};
        });
        test_support::registerRecordingObjectClass();
    }

    void SetUp() override
    {
        // The call returns the reporter that was installed before, which TearDown puts back. The
        // lambda captures the fixture, so leaving it installed would let a later report write into
        // a destroyed object.
        previous_ = setErrorReporter([this](const RuntimeError& error, Form* owner) {
            reported.push_back(error.message());
            owners.push_back(owner);
        });
    }
    void TearDown() override { setErrorReporter(previous_); }

    static DesignTable design() { return test_support::formDesign(u"النافذة"); }

    // Filled together with owners, one entry in both per report, so the same index in the two
    // vectors describes the same error.
    std::vector<std::u16string> reported;
    std::vector<Form*> owners;

private:
    ErrorReporter previous_;
};

TEST_F(HeadlessFormTest, RecordsEveryPlacedControlWithItsDesignAndTheWindowHidden)
{
    Form form(design());
    const headless::WindowRecord& window = headless::window(form);
    EXPECT_EQ(window.caption, u"النافذة");
    EXPECT_EQ(window.width, 200);
    EXPECT_EQ(window.height, 100);
    EXPECT_FALSE(window.visible);
    const headless::ControlRecord* box = headless::control(form, u"Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, ControlKind::TextBox);
    // The record keeps the place in design units while the window's size is in pixels: this 1500
    // is the 100 pixels that the Qt form test expects for the same box, at 15 units to a pixel.
    EXPECT_EQ(box->place->left, 1500);
    EXPECT_EQ(box->accessibleName, u"Label"); // named by the label that captions it
    EXPECT_EQ(headless::control(form, u"Label")->caption, u"Label");
    EXPECT_EQ(headless::control(form, u"First")->caption, u"First");
    EXPECT_EQ(headless::control(form, u"Object"), nullptr); // an object without place
    EXPECT_EQ(headless::control(form, u"Nothing"), nullptr);
    EXPECT_EQ(test_support::lastObject->storedData, test_support::storedBytes);
    EXPECT_EQ(headless::focusedControl(form), u"");
}

TEST_F(HeadlessFormTest, LoadRunsOnceOnTheHiddenWindowWithAHandleThatGoesWithTheForm)
{
    // Declared outside the inner block so that the number can still be looked up after the form is
    // destroyed.
    std::int32_t handle = 0;
    {
        Form form(design());
        int loads = 0;
        form.bind(u"Win.Load", [&](Form& loaded) {
            ++loads;
            EXPECT_FALSE(headless::window(loaded).visible);
            handle = loaded.handle();
            EXPECT_EQ(windowFromHandle(handle), &form);
            // Passes the handle on to the outside object while Load is still running; the vector
            // compared below must then hold exactly this one value.
            callMethod(*loaded.object(u"Object"), RecordingObject::record, {Variant::fromInt32(handle)});
        });
        // Load is run explicitly before show, so the count of 1 after both calls proves that show
        // does not run it again.
        EXPECT_TRUE(form.load());
        form.show();
        EXPECT_TRUE(headless::window(form).visible);
        EXPECT_EQ(headless::window(form).showings, 1);
        EXPECT_EQ(loads, 1);
        EXPECT_NE(handle, 0);
        EXPECT_EQ(test_support::lastObject->handles, std::vector<std::int32_t>{handle});
        test_support::expectCallsRefused(*form.object(u"Object"));
        // Both forms are alive here, which is what makes the comparison meaningful: two living
        // forms may not share a handle.
        Form other(design());
        EXPECT_NE(other.handle(), handle);
    }
    // The closing brace has destroyed both forms, so the number must no longer lead to a window.
    EXPECT_EQ(windowFromHandle(handle), nullptr);
}

TEST_F(HeadlessFormTest, ALoadErrorIsReportedAndTheWindowStaysHidden)
{
    Form form(design());
    form.bind(u"Win.Load", [](Form&) { throw RuntimeError(ErrorCode::ObjectFailed, u"load failed"); });
    // Capturing has to begin before load, because the message goes to standard error as well as to
    // the reporter.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(form.load());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("load failed"), std::string::npos);
    EXPECT_EQ(reported, std::vector<std::u16string>{u"load failed"});
    EXPECT_FALSE(headless::window(form).visible);
}

TEST_F(HeadlessFormTest, AClickErrorIsReportedWithItsOwnerAndTheProgramGoesOn)
{
    Form form(design());
    int clicks = 0;
    form.bind(u"First.Click", [&](Form& clicked) {
        // The count rises before the throw, so only the first press fails and the second takes the
        // path that writes to the box.
        if (++clicks == 1)
            throw RuntimeError(ErrorCode::Overflow, u"first click fails");
        clicked.setText(u"Box", u"second click ran");
    });
    form.show();
    // True even though the handler threw: the result says that the press was delivered, and the
    // failure shows up only in the reporter.
    EXPECT_TRUE(headless::click(form, u"First"));
    EXPECT_EQ(reported, std::vector<std::u16string>{u"first click fails"});
    EXPECT_EQ(owners, std::vector<Form*>{&form});
    EXPECT_TRUE(headless::click(form, u"First"));
    EXPECT_EQ(form.text(u"Box"), u"second click ran");
    EXPECT_EQ(reported.size(), 1u);

    // Only a button that can be pressed raises Click.
    headless::control(form, u"First")->enabled = false;
    EXPECT_FALSE(headless::click(form, u"First"));
    EXPECT_FALSE(headless::click(form, u"Box"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(HeadlessFormTest, TextRoundTripsAndOnlyTextBoxesHaveText)
{
    Form form(design());
    test_support::expectTextOnlyInTextBoxes(form);
    // The two calls fail differently on an unknown name: setText must raise RuntimeError, bind
    // must raise std::invalid_argument.
    EXPECT_THROW(form.setText(u"Missing", u""), RuntimeError);
    EXPECT_THROW(form.bind(u"Missing.Click", [](Form&) {}), std::invalid_argument);
}

TEST_F(HeadlessFormTest, ShowFocusesTheLowestTabIndexAndTabWrapsBothWays)
{
    Form form(design());
    form.show();
    EXPECT_EQ(headless::focusedControl(form), u"First");
    // The steps share one form, so each starts from the focus that the step before it left, and
    // their order matters.
    for (const test_support::TabStep& step : test_support::tabSteps) {
        headless::pressTab(form, step.backward);
        EXPECT_EQ(headless::focusedControl(form), step.focused) << (step.backward ? "Shift+Tab" : "Tab");
    }
    // A disabled control is passed over.
    headless::control(form, u"Box")->enabled = false;
    headless::pressTab(form);
    EXPECT_EQ(headless::focusedControl(form), u"First");
}

TEST_F(HeadlessFormTest, TypingGoesToTheFocusedBoxOverTheTextTabSelected)
{
    Form form(design());
    int clicks = 0;
    form.bind(u"Second.Click", [&](Form&) { ++clicks; });
    form.show();
    EXPECT_FALSE(headless::type(form, u"1")); // a button has the focus
    form.setText(u"Box", u"old");
    // Two Tabs lead from First to Box, and arriving by Tab selects its text. The first character
    // typed therefore replaces "old", and the second is added after it.
    headless::pressTab(form);
    headless::pressTab(form);
    ASSERT_EQ(headless::focusedControl(form), u"Box");
    EXPECT_TRUE(headless::type(form, u"1"));
    EXPECT_TRUE(headless::type(form, u"٢"));
    EXPECT_EQ(form.text(u"Box"), u"1٢");
    // Focused by a click into it, the box keeps its text and the cursor where it was.
    headless::pressTab(form);
    // Moving the focus directly selects nothing, so "3" is appended to the two characters already
    // there instead of replacing them.
    headless::focus(form, u"Box");
    EXPECT_TRUE(headless::type(form, u"3"));
    EXPECT_EQ(form.text(u"Box"), u"1٢3");
    EXPECT_EQ(clicks, 0);
}

TEST_F(HeadlessFormTest, AMissingClassOrAMissingCaptionedControlStopsTheBuild)
{
    DesignTable table = design();
    table.controls[0].className = u"test.Unregistered";
    // Caught by hand rather than with EXPECT_THROW because the error's code is checked too; the
    // ADD_FAILURE line is reached only if the constructor does not throw.
    try {
        Form form(table);
        ADD_FAILURE() << "built without its class";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.code(), ErrorCode::ClassNotRegistered);
    }
    // A fresh table undoes the changed class name; otherwise the build would still have that error
    // in it and the caption check would prove nothing.
    table = design();
    table.controls[0].labelFor = u"Missing";
    EXPECT_THROW(Form{table}, std::invalid_argument);
}

} // namespace
