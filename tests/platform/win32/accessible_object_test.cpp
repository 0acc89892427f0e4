// Windows' accessibility objects of ours read back as a screen reader reads them: through
// oleacc's AccessibleObjectFromWindow and AccessibleChildren, from WM_GETOBJECT.
#include "accessible_reading.h"

#include "platform/form.h"
#include "platform/win32/accessible_object.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/message_loop.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Handles what is already queued and returns as soon as the queue is empty, without waiting for
// more.
void pumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        win32::dispatchMessage(message);
}

// --- The object over a description of the owner's ---------------------------------------

constexpr wchar_t testClass[] = L"AccessibleObjectTestWindow";

// Kept outside Panel, so the tests can still read what reached the owner after the accessible
// object and its source are gone.
struct Log {
    std::vector<int> actions;
    std::vector<std::u16string> values;
};

// An owner with three children: 1 and 3 are simple parts described here, and 2 is a real child
// window. It holds the log by reference, so the log must outlive each Panel.
class Panel final : public win32::AccessibleSource {
public:
    Panel(HWND window, HWND child, Log& log) : window_(window), child_(child), log_(log) {}

    win32::AccessibleElement element(int child) const override
    {
        // Whatever a case leaves unset keeps the element's defaults. The window itself sets no
        // role, yet the test expects it to be read as ROLE_SYSTEM_CLIENT.
        win32::AccessibleElement e;
        RECT r{};
        GetWindowRect(window_, &r);
        switch (child) {
        case 0:
            e.name = u"لوحة";
            e.state = STATE_SYSTEM_FOCUSABLE;
            e.location = r;
            break;
        case 1:
            e.role = ROLE_SYSTEM_PUSHBUTTON;
            e.name = u"أول";
            e.defaultAction = u"اضغط";
            e.keyboardShortcut = u"Alt+F4";
            // Places are in screen coordinates, measured from the window's outer corner and not
            // from its client area. With the corner at (100, 100), this part covers x from 100 to
            // 120 and y from 100 to 110.
            e.location = RECT{r.left, r.top, r.left + 20, r.top + 10};
            break;
        case 3:
            e.role = ROLE_SYSTEM_TEXT;
            e.name = u"ثالث";
            e.value = u"١٢";
            e.state = STATE_SYSTEM_UNAVAILABLE;
            e.location = RECT{r.left + 40, r.top, r.left + 60, r.top + 10};
            break;
        default:
            break;
        }
        return e;
    }
    int childCount() const override { return 3; }
    // Child 2 has no case in element(), so its name and place have to come from this window's own
    // accessible object.
    HWND childWindow(int child) const override { return child == 2 ? child_ : nullptr; }
    bool doDefaultAction(int child) override
    {
        // Records any id without checking it. An unwanted call therefore shows up in the log,
        // which lets the test prove that a refused action never got this far.
        log_.actions.push_back(child);
        return true;
    }
    bool setValue(int child, std::u16string_view value) override
    {
        // Only the text part takes a value. The false returned for the others is what a client
        // sees as DISP_E_MEMBERNOTFOUND.
        if (child != 3)
            return false;
        log_.values.emplace_back(value);
        return true;
    }

private:
    HWND window_, child_;
    Log& log_;
};

// The state behind one test window, handed over through CreateWindowExW's last argument.
// lastSource is weak so that watching the source doesn't keep it alive.
struct TestWindow {
    HWND child = nullptr;
    Log log;
    std::weak_ptr<win32::AccessibleSource> lastSource;
};

LRESULT CALLBACK testProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer is stored at WM_NCCREATE, but a top-level window can get messages such as
    // WM_GETMINMAXINFO before that. They find a null pointer here, hence the check of test below.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* test = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_GETOBJECT && test && win32::asksForClientObject(lParam)) {
        // Each request makes a new source. Ownership moves into the answer, and only the weak
        // pointer stays behind, so the source lives as long as the accessible object holds it.
        auto source = std::make_shared<Panel>(window, test->child, test->log);
        test->lastSource = source;
        return win32::answerClientObject(window, wParam, std::move(source));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Follows one client object through its whole life: listing, reading, hit testing, navigation,
// focus and actions, and then calls made after the window is destroyed. The later steps rely on
// the same object and log as the earlier ones.
TEST(AccessibleObject, AClientReadsTheOwnersPartsAndChildWindowsAndActsOnThem)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = testProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = testClass;
    RegisterClassExW(&windowClass);
    TestWindow test;
    HWND window = CreateWindowExW(0, testClass, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), &test);
    ASSERT_NE(window, nullptr);
    // The child starts 80 pixels into the client area, to the right of part 3, which ends 60
    // pixels from the window's outer edge. A point inside the child thus belongs to no simple
    // part.
    test.child = CreateWindowExW(0, L"STATIC", L"نافذة", WS_CHILD | WS_VISIBLE, 80, 0, 50, 20, window, nullptr,
                                 nullptr, nullptr);
    pumpMessages();

    IAccessible* object = clientObject(window);
    ASSERT_NE(object, nullptr);
    LONG count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 3);
    VARIANT children[4];
    LONG got = 0;
    EXPECT_EQ(AccessibleChildren(object, 0, 3, children, &got), S_OK);
    ASSERT_EQ(got, 3);
    EXPECT_EQ(V_VT(&children[0]), VT_I4);
    EXPECT_EQ(V_I4(&children[0]), 1);
    ASSERT_EQ(V_VT(&children[1]), VT_DISPATCH); // the child window, as its own object
    EXPECT_EQ(V_VT(&children[2]), VT_I4);
    EXPECT_EQ(V_I4(&children[2]), 3);
    VariantClear(&children[1]);

    RECT r;
    GetWindowRect(window, &r);
    // Ids 0, 1 and 3 are read from Panel's descriptions. Id 2 is left out because its properties
    // are those of a window, and is checked after the loop.
    const struct {
        LONG id;
        LONG role;
        const wchar_t *name, *value, *action, *shortcut;
        LONG state;
        RECT place;
    } expected[] = {
        {CHILDID_SELF, ROLE_SYSTEM_CLIENT, L"لوحة", L"", L"", L"", STATE_SYSTEM_FOCUSABLE, r},
        {1, ROLE_SYSTEM_PUSHBUTTON, L"أول", L"", L"اضغط", L"Alt+F4", 0, {r.left, r.top, r.left + 20, r.top + 10}},
        {3, ROLE_SYSTEM_TEXT, L"ثالث", L"١٢", L"", L"", STATE_SYSTEM_UNAVAILABLE,
         {r.left + 40, r.top, r.left + 60, r.top + 10}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const Read read = readElement(object, e.id);
        EXPECT_EQ(read.role, e.role);
        EXPECT_EQ(read.name, e.name);
        EXPECT_EQ(read.value, e.value);
        EXPECT_EQ(read.action, e.action);
        EXPECT_EQ(read.shortcut, e.shortcut);
        EXPECT_EQ(read.state, e.state);
        EXPECT_TRUE(EqualRect(&read.place, &e.place));
    }
    // A child window's properties are its own object's, asked through its id too.
    const Read childWindow = readElement(object, 2);
    EXPECT_EQ(childWindow.name, L"نافذة");
    RECT childPlace;
    GetWindowRect(test.child, &childPlace);
    EXPECT_TRUE(EqualRect(&childWindow.place, &childPlace));

    // With three children, 4 is the first id out of range. The call must fail and also leave the
    // text null, so the caller has nothing to free.
    BSTR none = nullptr;
    EXPECT_EQ(object->get_accName(i4(4), &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);

    // Where a point falls, and the order among the children.
    VARIANT at;
    VariantInit(&at);
    // The point is 5 pixels in from the outer corner, inside part 1's 20 by 10 area. A simple part
    // comes back as its id, a child window as an object whose reference VariantClear gives up.
    EXPECT_EQ(object->accHitTest(r.left + 5, r.top + 5, &at), S_OK);
    EXPECT_EQ(V_VT(&at), VT_I4);
    EXPECT_EQ(V_I4(&at), 1);
    EXPECT_EQ(object->accHitTest(childPlace.left + 2, childPlace.top + 2, &at), S_OK);
    EXPECT_EQ(V_VT(&at), VT_DISPATCH);
    VariantClear(&at);
    // Just right of the window there is nothing to hit, which is answered with S_FALSE and not
    // with an error.
    EXPECT_EQ(object->accHitTest(r.right + 5, r.top, &at), S_FALSE);
    VARIANT to;
    VariantInit(&to);
    // Navigation follows the order of the ids: 3 is last and has nothing after it, and the one
    // before it is child 2, given as an object.
    EXPECT_EQ(object->accNavigate(NAVDIR_LASTCHILD, i4(CHILDID_SELF), &to), S_OK);
    EXPECT_EQ(V_I4(&to), 3);
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, i4(3), &to), S_FALSE);
    EXPECT_EQ(object->accNavigate(NAVDIR_PREVIOUS, i4(3), &to), S_OK);
    EXPECT_EQ(V_VT(&to), VT_DISPATCH);
    VariantClear(&to);

    // The object takes the focus when asked, and tells it has it; a part takes none.
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, i4(1)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, i4(CHILDID_SELF)), S_OK);
    EXPECT_EQ(GetFocus(), window);
    VARIANT focus;
    VariantInit(&focus);
    EXPECT_EQ(object->get_accFocus(&focus), S_OK);
    EXPECT_EQ(V_VT(&focus), VT_I4);
    EXPECT_EQ(V_I4(&focus), CHILDID_SELF);

    // Actions reach the owner; a part without a default action has none to do.
    EXPECT_EQ(object->accDoDefaultAction(i4(1)), S_OK);
    EXPECT_EQ(object->accDoDefaultAction(i4(3)), DISP_E_MEMBERNOTFOUND);
    BSTR typed = SysAllocString(L"٣٤");
    EXPECT_EQ(object->put_accValue(i4(3), typed), S_OK);
    EXPECT_EQ(object->put_accValue(i4(1), typed), DISP_E_MEMBERNOTFOUND);
    SysFreeString(typed);
    // Part 3 was asked for its action too, and Panel would have recorded a 3. The single 1 shows
    // that the request was turned down before it reached the owner.
    EXPECT_EQ(test.log.actions, std::vector<int>{1});
    EXPECT_EQ(test.log.values, std::vector<std::u16string>{u"٣٤"});

    // A client that keeps the object past the window reaches nothing of the owner's.
    DestroyWindow(window);
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(i4(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->accDoDefaultAction(i4(1)), RPC_E_DISCONNECTED);
    // The disconnected object still owns its source; it just no longer calls it. The source goes
    // with the last reference, so if it survives the Release below, some earlier step leaked a
    // reference.
    EXPECT_FALSE(test.lastSource.expired());
    object->Release();
    EXPECT_TRUE(test.lastSource.expired()) << "a reference to the object is left over";
    // Still one entry: the action asked for after the window was destroyed did not reach the
    // owner.
    EXPECT_EQ(test.log.actions, std::vector<int>{1});
}

// --- The form's push buttons ---------------------------------------------------------------

TEST(AccessibleObject, TheFormsPushButtonsAreNamedByTheirCaptionsAndPressedByTheirDefaultAction)
{
    DesignTable table;
    table.window = {u"Form1", u"نافذة", 3000, 1500, {}};
    table.controls.push_back({u"Command1", ControlKind::PushButton, u"جمع", Placement{150, 150, 1335, 495}, 0});
    table.controls.push_back({u"Command2", ControlKind::PushButton, u"طرح", Placement{150, 750, 1335, 495}, 1});
    Form form(table);
    std::vector<std::u16string> clicked;
    // The handlers write to clicked by reference and run only while messages are pumped, so the
    // list shows both whether and when a click happened.
    form.bind(u"Command1.Click", [&](Form&) { clicked.push_back(u"Command1"); });
    form.bind(u"Command2.Click", [&](Form&) { clicked.push_back(u"Command2"); });
    form.show();
    pumpMessages();
    HWND second = win32::control(form, u"Command2");
    // Disabled after the form is shown and before any object is asked for, so the state that is
    // read must be the window's current one.
    EnableWindow(second, FALSE);

    const struct {
        const char16_t* control;
        const wchar_t *name, *action;
        LONG state;
    } buttons[] = {
        {u"Command1", L"جمع", L"اضغط", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED},
        {u"Command2", L"طرح", L"", STATE_SYSTEM_UNAVAILABLE},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(testing::Message() << b.name);
        HWND button = win32::control(form, b.control);
        IAccessible* object = clientObject(button);
        ASSERT_NE(object, nullptr);
        const Read read = readElement(object, CHILDID_SELF);
        EXPECT_EQ(read.role, ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(read.name, b.name);
        EXPECT_EQ(read.action, b.action);
        EXPECT_EQ(read.state, b.state);
        RECT place;
        GetWindowRect(button, &place);
        EXPECT_TRUE(EqualRect(&read.place, &place));
        // Pressed the way a screen reader presses it: the click runs once the loop turns.
        const HRESULT pressed = object->accDoDefaultAction(i4(CHILDID_SELF));
        // The call returns before the click handler has run. A client waiting on the call is
        // therefore not held up by whatever the handler does.
        EXPECT_TRUE(clicked.empty());
        pumpMessages();
        if (*b.action) {
            EXPECT_EQ(pressed, S_OK);
            EXPECT_EQ(clicked, std::vector<std::u16string>{b.control});
        } else {
            EXPECT_EQ(pressed, DISP_E_MEMBERNOTFOUND);
            EXPECT_TRUE(clicked.empty());
        }
        // Emptied for the next button, whose check that nothing was clicked would otherwise find
        // this one's click.
        clicked.clear();
        object->Release();
    }
}

} // namespace
