// The calculator window dressed by the real stored skin through its Load, on Windows: the
// first frame as the compositor composes it, the title bar's hit areas and buttons.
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

#include <cstdlib>
#include <memory>
#include <vector>

using namespace skinctl;

namespace {

void pump()
{
    MSG message;
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            platform::win32::dispatchMessage(message);
        }
        Sleep(20);
    }
}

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
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

COLORREF colourOf(compose::Pixel p)
{
    return RGB(compose::redOf(p), compose::greenOf(p), compose::blueOf(p));
}

class SkinnedWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        registerClasses();
        previous_ = platform::setErrorReporter(
            [this](const platform::RuntimeError& error, platform::Form*) { reported.push_back(error.message()); });
        form = std::make_unique<platform::Form>(calculator::form1Design());
        calculator::bindCommands(*form);
        form->bind(u"Form1.Load", skin::form1Load);
        window = platform::win32::window(*form);
    }
    void TearDown() override
    {
        form.reset();
        takeQuit();
        platform::setErrorReporter(previous_);
    }

    // The stored skin composed by the compositor alone, at the window's size, for the
    // pixels the window should show.
    struct Expected {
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
    HWND window = nullptr;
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
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU); // Alt+Space and Alt+F4 stay

    // At the window's DPI (the test runs at several), as the compositor scales it.
    if (const char* screenDpi = std::getenv("ZAHLAWIYA_SCREEN_DPI")) {
        EXPECT_EQ(platform::win32::dpi(*form), std::atoi(screenDpi)) << "the window takes the screen's DPI";
    }
    const compose::Scale scale = compose::Scale::fromDpi(platform::win32::dpi(*form));
    const Expected e = expected();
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

    // A second Load leaves the skin as it is.
    EXPECT_TRUE(form->load());
    GetWindowRect(window, &client);
    EXPECT_EQ(client.right - client.left, outer.right - outer.left);
}

TEST_F(SkinnedWindowTest, MovedToAScreenOfAnotherDpiTheSkinIsComposedAtThatScale)
{
    ASSERT_TRUE(form->load());
    const int from = platform::win32::dpi(*form);
    const int to = from == 96 ? 144 : 96;
    RECT suggested;
    GetWindowRect(window, &suggested);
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
        EXPECT_EQ(onScreen(window, sample.x, sample.y), colourOf(pixels.at(sample.x, sample.y)));
    }
}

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
    const auto hit = [&](int x, int y) {
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(outer.left + x, outer.top + y));
    };
    const Size device = scale.device(size);
    EXPECT_EQ(hit(device.width / 4, scale.device(margins.top) / 2), HTCAPTION);
    EXPECT_EQ(hit(device.width / 2, device.height / 2), HTCLIENT);

    std::optional<Rect> minimize, close;
    for (const compose::Decoration& button : e.frame->titleButtons(size)) {
        if (button.type == 5)
            minimize = button.place;
        if (button.type == 1)
            close = button.place;
    }
    ASSERT_TRUE(minimize && close);
    const auto click = [&](const Rect& layoutPlace) {
        const Rect place = scale.device(layoutPlace);
        const LPARAM centre = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        EXPECT_EQ(hit((place.left + place.right) / 2, (place.top + place.bottom) / 2), HTCLIENT);
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        SendMessageW(window, WM_LBUTTONUP, 0, centre);
        pump();
    };
    click(*minimize);
    EXPECT_TRUE(IsIconic(window));
    ShowWindow(window, SW_RESTORE);
    pump();
    click(*close);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(takeQuit(), 0);
}

// The open window menu's items, read while its loop runs, then the menu is closed by Esc.
std::vector<std::u16string> menuItems;
std::vector<bool> menuItemsEnabled;

void CALLBACK readMenuAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    const compose::WindowMenu* menu = win32::openWindowMenu();
    if (!menu)
        return;
    KillTimer(nullptr, timer);
    for (std::size_t i = 0; i < menu->items().size(); ++i) {
        menuItems.emplace_back(menu->items()[i].text);
        menuItemsEnabled.push_back(menu->enabled(i));
    }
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
    menuItems.clear();
    menuItemsEnabled.clear();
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

} // namespace
