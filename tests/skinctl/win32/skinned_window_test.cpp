// The calculator window dressed by the real stored skin through its Load, on Windows: the
// first frame as the compositor composes it, the title bar's hit areas and buttons, and
// every part as a screen reader finds it.
#include "../../platform/win32/accessible_reading.h"
#include "../../platform/win32/accessible_tree.h"

#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/stored_resources.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/message_loop.h"
#include "skin/form1_load.h"
#include "skinctl/classes.h"
#include "skinctl/compose/prepared_skin.h"
#include "skinctl/compose/window_frame.h"
#include "skinctl/core/stream.h"
#include "skinctl/skin_face.h"
#include "skinctl/win32/window_menu.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace skinctl;

namespace {

// Dresses a real form window in the stored skin and compares its size, pixels, hit areas, menu and
// accessible parts with the same skin composed without a window. The fixture makes a fresh form
// for each test and binds Form1.Load; a test calls load, then usually show and pump, before it
// measures. Expected places come from expected() in layout units and go through a Scale for the
// window's DPI before they meet device pixels. Clicks are sent as window messages, and pump lets
// queued work run between steps. The menu test shares two vectors with a timer callback that runs
// while the menu is open.
void pump()
{
    MSG message;
    // Five rounds with a 20 ms sleep after each give timers and late messages about 100 ms to
    // arrive, where draining the queue once could miss them.
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // PeekMessageW has already taken the quit message out of the queue, so it is
                // posted again with its exit code; otherwise takeQuit could not report it
                // afterwards.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            platform::win32::dispatchMessage(message);
        }
        Sleep(20);
    }
}

// Dispatches what is queued until a quit message turns up and returns its exit code, or -1 when
// the queue runs empty first. It does not wait, so the quit must have been posted before the call.
int takeQuit()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return static_cast<int>(message.wParam);
        platform::win32::dispatchMessage(message);
    }
    return -1;
}

// The colour on screen at a point of the window.
COLORREF onScreen(HWND window, int x, int y)
{
    POINT point{x, y};
    // GetPixel reads the whole desktop, so the point must be turned into screen coordinates.
    // Whatever lies on top at that point is what is read, so the window has to be visible and
    // uncovered there.
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// Rebuilds the pixel as a COLORREF channel by channel, the form GetPixel returns, so that the two
// can be compared directly.
COLORREF colourOf(compose::Pixel p)
{
    return RGB(compose::redOf(p), compose::greenOf(p), compose::blueOf(p));
}

// Owns the form under test. After SetUp the window exists and the calculator's commands are bound,
// but the skin goes on only when the test calls form->load().
class SkinnedWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        registerClasses();
        // Run-time errors are collected as messages so that a test can assert there were none. The
        // lambda holds this, so the earlier reporter must be back in place before the fixture is
        // destroyed.
        previous_ = platform::setErrorReporter(
            [this](const platform::RuntimeError& error, platform::Form*) { reported.push_back(error.message()); });
        form = std::make_unique<platform::Form>(calculator::form1Design());
        calculator::bindCommands(*form);
        form->bind(u"Form1.Load", skin::form1Load);
        window = platform::win32::window(*form);
    }
    void TearDown() override
    {
        // The form is destroyed while the collecting reporter is still installed. After that,
        // takeQuit removes any quit message left on the thread, which would make the next test's
        // pump return early.
        form.reset();
        takeQuit();
        platform::setErrorReporter(previous_);
    }

    // The stored skin composed by the compositor alone, at the window's size, for the
    // pixels the window should show.
    struct Expected {
        // Declared in the order they are built, the prepared skin from the model and the frame
        // from the prepared skin, so destruction runs the other way and the frame goes first.
        SkinModel model;
        std::unique_ptr<compose::PreparedSkin> prepared;
        std::unique_ptr<compose::WindowFrame> frame;
    };
    static Expected expected()
    {
        Expected e;
        auto read = readSkinInPlace(platform::storedResource(u"skin/Skin1.skin"));
        EXPECT_TRUE(read);
        e.model = std::move(*read);
        e.prepared = std::make_unique<compose::PreparedSkin>(e.model);
        e.frame = std::make_unique<compose::WindowFrame>(*e.prepared, *compose::windowElement(e.model));
        return e;
    }

    std::unique_ptr<platform::Form> form;
    // Taken from the form in SetUp and not owned here. Once the close button has been pressed it
    // no longer names a window.
    HWND window = nullptr;
    // Messages in the order they were reported; the load test expects none.
    std::vector<std::u16string> reported;

private:
    platform::ErrorReporter previous_;
};

TEST_F(SkinnedWindowTest, LoadDressesTheHiddenWindowFramelessAroundTheDesignedClientArea)
{
    ASSERT_TRUE(form->load());
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(wearsSkin(*form));
    EXPECT_FALSE(IsWindowVisible(window));
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // The skin draws the frame itself, so the system's caption, sizing border and maximize box
    // have to be gone from the style.
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU); // Alt+Space and Alt+F4 stay

    // At the window's DPI (the test runs at several), as the compositor scales it.
    if (const char* screenDpi = std::getenv("ZAHLAWIYA_SCREEN_DPI")) {
        // Checked only when the variable is set; atoi turns its text, such as 144, into the number
        // to compare.
        EXPECT_EQ(platform::win32::dpi(*form), std::atoi(screenDpi)) << "the window takes the screen's DPI";
    }
    const compose::Scale scale = compose::Scale::fromDpi(platform::win32::dpi(*form));
    const Expected e = expected();
    const Edges& margins = e.frame->margins();
    // The designed client area is 331 x 366 layout units, and the skin's margins are added around
    // it. Margins of 4 left, 5 right, 30 top and 4 bottom, for example, would make a window of 340
    // x 400.
    const Size layout{331 + margins.left + margins.right, 366 + margins.top + margins.bottom};
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, scale.device(layout).width);
    EXPECT_EQ(outer.bottom - outer.top, scale.device(layout).height);
    // clientRect is measured from the window's corner in layout units, so it is scaled first and
    // then compared with the difference between two screen rectangles.
    const Rect clientPlace = scale.device(e.frame->clientRect(layout));
    RECT client;
    GetWindowRect(platform::win32::clientArea(*form), &client);
    EXPECT_EQ(client.left - outer.left, clientPlace.left);
    EXPECT_EQ(client.top - outer.top, clientPlace.top);
    EXPECT_EQ(client.right - client.left, clientPlace.width());

    // A second Load leaves the skin as it is.
    EXPECT_TRUE(form->load());
    // The variable client is reused for the whole window's rectangle. A second dressing that added
    // the margins again would show here as a wider window.
    GetWindowRect(window, &client);
    EXPECT_EQ(client.right - client.left, outer.right - outer.left);
}

// Sends the message Windows sends when a window reaches a screen of another DPI, so no second
// monitor is needed.
TEST_F(SkinnedWindowTest, MovedToAScreenOfAnotherDpiTheSkinIsComposedAtThatScale)
{
    ASSERT_TRUE(form->load());
    const int from = platform::win32::dpi(*form);
    // Picks a DPI that differs from the present one, so that there is a real change: 96 goes to
    // 144, and anything else goes to 96.
    const int to = from == 96 ? 144 : 96;
    RECT suggested;
    GetWindowRect(window, &suggested);
    // Both words of the parameter carry the new DPI, one for each axis. The suggested rectangle
    // still has the old size, so a window that merely took it over would fail the size checks
    // below.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(platform::win32::dpi(*form), to);
    const Expected e = expected();
    const compose::Scale scale = compose::Scale::fromDpi(to);
    const Edges& margins = e.frame->margins();
    const Size layout{331 + margins.left + margins.right, 366 + margins.top + margins.bottom};
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, scale.device(layout).width);
    EXPECT_EQ(outer.bottom - outer.top, scale.device(layout).height);
    const Rect clientPlace = scale.device(e.frame->clientRect(layout));
    RECT client;
    GetWindowRect(platform::win32::clientArea(*form), &client);
    EXPECT_EQ(client.left - outer.left, clientPlace.left);
    EXPECT_EQ(client.top - outer.top, clientPlace.top);
    EXPECT_EQ(client.right - client.left, clientPlace.width());
    EXPECT_EQ(client.bottom - client.top, clientPlace.height());
}

TEST_F(SkinnedWindowTest, TheFirstFrameShowsTheComposedTitleBarAndTiledClientArea)
{
    ASSERT_TRUE(form->load());
    form->show();
    // Painting is forced before pixels are read: UpdateWindow paints what is pending in the
    // window, RedrawWindow reaches its children too, and pump gives the result time to appear on
    // screen.
    UpdateWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    pump();

    const Expected e = expected();
    const compose::Scale scale = compose::Scale::fromDpi(platform::win32::dpi(*form));
    const Edges& margins = e.frame->margins();
    const Size size{331 + margins.left + margins.right, 366 + margins.top + margins.bottom};
    const compose::FrameRequest request{size, scale, {}, u"", {}};
    const compose::PixelBuffer& pixels = e.frame->compose(request).composition->pixels;
    const Rect client = scale.device(e.frame->clientRect(size));
    const Size device = scale.device(size);
    // The points are device pixels from the window's corner. The title sample lies half way down
    // the scaled top margin, and the last one 150 layout units below the top of the client area,
    // scaled like the rest.
    const struct {
        const char* where;
        int x, y;
    } samples[] = {
        {"title capsule", device.width / 4, scale.device(margins.top) / 2},
        {"left border", 1, device.height / 2},
        {"bottom border", device.width / 2, device.height - 3},
        {"tiled client area", client.left + 2, client.top + 2},
        {"tiled client area, further in", client.left + 3, client.top + scale.device(150)},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.where);
        // The same x and y serve both sides, because the composed buffer begins at the window's
        // corner just as the point given to onScreen does.
        EXPECT_EQ(onScreen(window, sample.x, sample.y), colourOf(pixels.at(sample.x, sample.y)));
    }
}

// The order matters: the hit areas are asked first, then the window is minimized and restored, and
// closing comes last because it destroys the window.
TEST_F(SkinnedWindowTest, TheTitleBarDragsTheWindowAndItsButtonsCloseAndMinimize)
{
    ASSERT_TRUE(form->load());
    form->show();
    pump();
    const Expected e = expected();
    const compose::Scale scale = compose::Scale::fromDpi(platform::win32::dpi(*form));
    const Edges& margins = e.frame->margins();
    const Size size{331 + margins.left + margins.right, 366 + margins.top + margins.bottom};
    RECT outer;
    GetWindowRect(window, &outer);
    // WM_NCHITTEST takes screen coordinates, so the window's corner is added. That corner was read
    // once, before any click, so the later close click counts on SW_RESTORE bringing the window
    // back to the same place.
    const auto hit = [&](int x, int y) {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(outer.left + x, outer.top + y));
    };
    const Size device = scale.device(size);
    // HTCAPTION is the answer that makes Windows itself drag the window from that point, so no
    // drag has to be simulated.
    EXPECT_EQ(hit(device.width / 4, scale.device(margins.top) / 2), HTCAPTION);
    EXPECT_EQ(hit(device.width / 2, device.height / 2), HTCLIENT);

    std::optional<Rect> minimize, close;
    for (const compose::Decoration& button : e.frame->titleButtons(size)) {
        // The skin tells its title buttons apart by number; here 5 is taken for minimize and 1 for
        // close. The places stay in layout units until click scales them.
        if (button.type == 5)
            minimize = button.place;
        if (button.type == 1)
            close = button.place;
    }
    ASSERT_TRUE(minimize && close);
    const auto click = [&](const Rect& layoutPlace) {
        const Rect place = scale.device(layoutPlace);
        // Mouse button messages carry client coordinates, so the centre goes in without the
        // window's corner. A button from 300 to 320 across is pressed at 310.
        const LPARAM centre = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        // The button must answer HTCLIENT, because for other areas Windows delivers a real press
        // as a non-client message and not as the WM_LBUTTONDOWN sent below.
        EXPECT_EQ(hit((place.left + place.right) / 2, (place.top + place.bottom) / 2), HTCLIENT);
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        SendMessageW(window, WM_LBUTTONUP, 0, centre);
        pump();
    };
    click(*minimize);
    EXPECT_TRUE(IsIconic(window));
    // The close button can be pressed at its place only once the window is back from being
    // minimized.
    ShowWindow(window, SW_RESTORE);
    pump();
    click(*close);
    EXPECT_FALSE(IsWindow(window));
    // Closing the window ends the program with exit code 0; pump met that quit message first and
    // posted it again for this check.
    EXPECT_EQ(takeQuit(), 0);
}

// The open window menu's items, read while its loop runs, then the menu is closed by Esc.
std::vector<std::u16string> menuItems;
// Runs parallel to menuItems: entry i tells whether item i can be chosen. Both live outside the
// test because a timer callback is given no pointer to the test's own data.
std::vector<bool> menuItemsEnabled;

// Called about every 20 ms from the message loop that runs while the menu is open. As long as no
// menu is open it returns and leaves the timer running, so the next tick tries again.
void CALLBACK readMenuAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    const compose::WindowMenu* menu = win32::openWindowMenu();
    if (!menu)
        return;
    // Stopped before the items are read, so that no later tick adds them a second time.
    KillTimer(nullptr, timer);
    for (std::size_t i = 0; i < menu->items().size(); ++i) {
        menuItems.emplace_back(menu->items()[i].text);
        menuItemsEnabled.push_back(menu->enabled(i));
    }
    // Posted, not sent, so that Esc is handled after this callback has returned.
    PostMessageW(win32::openWindowMenuWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(SkinnedWindowTest, TheOrbOpensTheWindowMenuInArabic)
{
    ASSERT_TRUE(form->load());
    form->show();
    pump();
    const Expected e = expected();
    const compose::Scale scale = compose::Scale::fromDpi(platform::win32::dpi(*form));
    const Edges& margins = e.frame->margins();
    const Size size{331 + margins.left + margins.right, 366 + margins.top + margins.bottom};
    std::optional<Rect> orb;
    for (const compose::Decoration& button : e.frame->titleButtons(size))
        if (button.type == 7)
            orb = scale.device(button.place);
    ASSERT_TRUE(orb);
    // The vectors outlive a test, so a repeated run in the same process would otherwise add to the
    // items of the last one.
    menuItems.clear();
    menuItemsEnabled.clear();
    // The timer must be running before the click, since the button-up message does not return
    // while the menu is open. With no window given, the system chooses the timer's id and passes
    // it to the callback, which stops the timer by it.
    SetTimer(nullptr, 0, 20, readMenuAndClose);
    const LPARAM centre = MAKELPARAM((orb->left + orb->right) / 2, (orb->top + orb->bottom) / 2);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(window, WM_LBUTTONUP, 0, centre); // returns when the menu has closed
    EXPECT_EQ(menuItems, (std::vector<std::u16string>{u"استعادة", u"نقل", u"تصغير", u"إغلاق"}));
    // A window that is not minimized has nothing to restore.
    EXPECT_EQ(menuItemsEnabled, (std::vector<bool>{false, true, true, true}));
    pump();
    EXPECT_TRUE(IsWindow(window)); // closed without a choice: nothing done
}

// What a screen reader finds of one part of the window, and where to ask it to act.
struct Found : Read {
    IAccessible* object = nullptr; // the part's own, or its parent's for a simple part
    // CHILDID_SELF means the object itself; another number picks a simple part that has no object
    // of its own and is reached through its parent.
    LONG id = CHILDID_SELF;
};

Found describe(IAccessible* object, LONG id)
{
    Found f;
    // Fills only the inherited part, the values read from the element; the object and id are set
    // separately below.
    static_cast<Read&>(f) = readElement(object, id);
    // The caller may release its own pointer at any time, so the entry takes a reference of its
    // own, which the view's destructor gives back.
    object->AddRef();
    f.object = object;
    f.id = id;
    return f;
}

// A snapshot of the window's accessible parts, the root first and the others in the order visited.
// Names, states and places are those read at construction and do not follow later changes, while
// the objects stay live and can still be pressed.
class ScreenReaderView {
public:
    explicit ScreenReaderView(HWND window)
    {
        IAccessible* root = clientObject(window);
        // Without a root object the list stays empty, which the test asserts against before it
        // uses parts[0].
        if (!root)
            return;
        parts.push_back(describe(root, CHILDID_SELF));
        visitParts(root, [&](IAccessible* object, LONG id) { parts.push_back(describe(object, id)); });
        root->Release();
    }
    // describe took one reference for each entry, even where several simple parts share their
    // parent's object, so one release per entry balances them.
    ~ScreenReaderView()
    {
        for (Found& f : parts)
            f.object->Release();
    }
    // A copy would release the same references a second time.
    ScreenReaderView(const ScreenReaderView&) = delete;
    ScreenReaderView& operator=(const ScreenReaderView&) = delete;

    // The one part of that name and role; null, with a failure that lists what there is,
    // when there is not exactly one.
    const Found* find(const std::wstring& name, LONG role) const
    {
        const Found* match = nullptr;
        // The matches are counted to the end and not stopped at the first, so two parts with the
        // same name and role fail as surely as none.
        int matches = 0;
        for (const Found& f : parts)
            if (f.name == name && f.role == role) {
                match = &f;
                ++matches;
            }
        if (matches == 1)
            return match;
        std::wstring all;
        for (const Found& f : parts)
            all += L"'" + f.name + L"' (" + std::to_wstring(f.role) + L") ";
        ADD_FAILURE() << matches << " parts named as asked, among " << testing::PrintToString(all);
        return nullptr;
    }

    std::vector<Found> parts;
};

// Copies one code unit at a time. wchar_t has 16 bits on Windows, so surrogate pairs come through
// unchanged.
std::wstring wide(const std::u16string& text)
{
    return std::wstring(text.begin(), text.end());
}

TEST_F(SkinnedWindowTest, AScreenReaderFindsEveryPartByNameAndRoleAndPressesThem)
{
    ASSERT_TRUE(form->load());
    form->show();
    pump();
    const ScreenReaderView view(window);
    ASSERT_FALSE(view.parts.empty());
    EXPECT_EQ(view.parts[0].name, L"الحاسبة الزهلوفية");
    EXPECT_EQ(view.parts[0].role, ROLE_SYSTEM_CLIENT);

    const Expected e = expected();
    const compose::Scale scale = compose::Scale::fromDpi(platform::win32::dpi(*form));
    const Edges& margins = e.frame->margins();
    const Size size{331 + margins.left + margins.right, 366 + margins.top + margins.bottom};
    const struct {
        std::int32_t type;
        const wchar_t* name;
        bool available;
    } titleButtons[] = {{1, L"إغلاق", true}, {4, L"تكبير", false}, {5, L"تصغير", true}, {7, L"قائمة النافذة", true}};
    // The loop compares only buttons the skin draws, so it could pass with nothing compared; the
    // count guards against that.
    int titleButtonsSeen = 0;
    for (const compose::Decoration& button : e.frame->titleButtons(size)) {
        for (const auto& expected : titleButtons) {
            if (expected.type != button.type)
                continue;
            SCOPED_TRACE(testing::PrintToString(std::wstring(expected.name)));
            ++titleButtonsSeen;
            const Found* found = view.find(expected.name, ROLE_SYSTEM_PUSHBUTTON);
            if (!found)
                continue;
            EXPECT_EQ((found->state & STATE_SYSTEM_UNAVAILABLE) == 0, expected.available);
            EXPECT_EQ(found->action, expected.available ? L"اضغط" : L"");
            // Where the skin draws it, on the screen.
            const Rect place = scale.device(button.place);
            // The skin's place is measured from the window's corner while a screen reader is told
            // screen coordinates, so the corner is converted before the comparison.
            POINT corner{place.left, place.top};
            ClientToScreen(window, &corner);
            EXPECT_EQ(found->place.left, corner.x);
            EXPECT_EQ(found->place.top, corner.y);
            EXPECT_EQ(found->place.right - found->place.left, place.width());
        }
    }
    EXPECT_GE(titleButtonsSeen, 3) << "the skin draws no orb, minimize or close";
    // Read from the right, as the controls are.
    std::vector<LONG> rightEdges;
    for (const Found& f : view.parts)
        for (const auto& button : titleButtons)
            if (f.name == button.name)
                rightEdges.push_back(f.place.right);
    // Going from the right means the right edges must not grow along the list. Walking it
    // backwards turns that into the ascending order is_sorted expects: 340, 310, 280 passes.
    EXPECT_TRUE(std::is_sorted(rightEdges.rbegin(), rightEdges.rend())) << testing::PrintToString(rightEdges);

    // The expected names come from the form's design: push buttons are looked up by caption, skin
    // labels by their stored caption, and other kinds are passed over.
    for (const platform::ControlDesign& control : calculator::form1Design().controls) {
        SCOPED_TRACE(testing::PrintToString(wide(control.name)));
        if (control.kind == platform::ControlKind::PushButton) {
            const Found* found = view.find(wide(control.caption), ROLE_SYSTEM_PUSHBUTTON);
            if (!found)
                continue;
            EXPECT_EQ(found->action, L"اضغط");
            EXPECT_TRUE(found->state & STATE_SYSTEM_FOCUSABLE);
            // Command1 alone should hold the focus when the form has just been shown.
            EXPECT_EQ((found->state & STATE_SYSTEM_FOCUSED) != 0, control.name == u"Command1");
        } else if (control.className == u"skinctl.SkinLabel") {
            const Found* found = view.find(wide(control.stored.caption), ROLE_SYSTEM_STATICTEXT);
            if (!found)
                continue;
            EXPECT_EQ(found->state, STATE_SYSTEM_READONLY);
            const std::optional<RECT> place = platform::win32::controlPlaceOnScreen(*form, control.name);
            ASSERT_TRUE(place.has_value());
            EXPECT_TRUE(EqualRect(&found->place, &*place));
        }
    }

    // The controls in reading order: top to bottom, and from the right along a row, so
    // each box's caption comes just before it.
    std::vector<std::wstring> read;
    for (const Found& f : view.parts)
        if (f.role == ROLE_SYSTEM_PUSHBUTTON || f.role == ROLE_SYSTEM_STATICTEXT)
            read.push_back(f.name);
    const std::vector<std::wstring> controlsInOrder{
        L"بسم الله الرحمن الرحيم", L"جمع", L"العدد الأول", L"طرح", L"العدد الثاني", L"ضرب", L"النتيجة",
        L"قسمة", L"مسح", L"خروج", L"برمجة فريق الزهلوفية", L"team@example.org"};
    // Title buttons share the push button role and come earlier in the list, so only the last
    // twelve names are compared. This assertion keeps the iterator arithmetic below within the
    // list.
    ASSERT_GE(read.size(), controlsInOrder.size());
    EXPECT_EQ(std::vector<std::wstring>(read.end() - static_cast<std::ptrdiff_t>(controlsInOrder.size()), read.end()),
              controlsInOrder);

    // Pressed through its object, add computes on the real form.
    form->setText(u"Text1", u"12");
    form->setText(u"Text2", u"3");
    const Found* add = view.find(L"جمع", ROLE_SYSTEM_PUSHBUTTON);
    ASSERT_NE(add, nullptr);
    // A command button has an object of its own and is asked as itself, unlike the title buttons
    // below, which are named by id.
    EXPECT_EQ(add->object->accDoDefaultAction(i4(CHILDID_SELF)), S_OK);
    pump();
    // Read after pump, so that a press handled through the queue has taken effect: 12 and 3 give
    // 15.
    EXPECT_EQ(form->text(u"Text3"), u"15");

    // The title bar's minimize, a part of the window's own object, minimizes it; the
    // maximize place does nothing.
    for (const wchar_t* name : {L"تكبير", L"تصغير"}) {
        const Found* button = nullptr;
        for (const Found& f : view.parts)
            if (f.name == name)
                button = &f;
        if (!button)
            continue;
        const bool available = (button->state & STATE_SYSTEM_UNAVAILABLE) == 0;
        EXPECT_EQ(button->object->accDoDefaultAction(i4(button->id)), available ? S_OK : DISP_E_MEMBERNOTFOUND);
        pump();
        // Maximize is tried first, while the window is still in its normal state. After minimize
        // the window would be iconic and the check that maximize did nothing would fail.
        EXPECT_EQ(IsIconic(window) != FALSE, available) << testing::PrintToString(std::wstring(name));
    }
}

} // namespace
