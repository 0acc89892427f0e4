// The skin's title-bar buttons, window menu, title-bar drag and Alt+F4 on Form1.
#include "skinned_form1.h"

#include "skinctl/qt/move_on_next_press.h"
#include "skinctl/qt/title_bar_button.h"
#include "skinctl/qt/window_menu.h"

#include <QCursor>
#include <QScreen>
#include "platform/qt/text_box.h"
#include <QPushButton>

#include <cstdlib>

using skinctl::qt::TitleBarButton;

namespace titleButton {
using skinctl::compose::TitleButton;
constexpr auto close = std::int32_t(TitleButton::Close), maximize = std::int32_t(TitleButton::Maximize),
               minimize = std::int32_t(TitleButton::Minimize), windowMenu = std::int32_t(TitleButton::WindowMenu);
} // namespace titleButton

namespace {

class TitleBar : public SkinnedForm1 {
protected:
    void SetUp() override
    {
        SkinnedForm1::SetUp();
        ASSERT_TRUE(buildAndLoad());
        showActive();
    }

    TitleBarButton* button(std::int32_t type) const
    {
        for (TitleBarButton* b : skinned()->titleButtons())
            if (b->type() == type)
                return b;
        return nullptr;
    }

    QWidget* control(const char* name) const
    {
        return platform::qt::control(*form, QString::fromLatin1(name));
    }

    // Alt+Space from the focused control, as the user types it; the menu once it shows.
    skinctl::qt::WindowMenu* altSpace()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
        skinctl::qt::WindowMenu* menu = skinned()->windowMenu();
        return QTest::qWaitFor([&] { return menu->isVisible(); }) ? menu : nullptr;
    }
};

} // namespace

TEST_F(TitleBar, ButtonsSitAtTheSkinsPlacesWithArabicNames)
{
    struct Expected {
        std::int32_t type;
        QRect place;
        const char* name;
    };
    const Expected expected[] = {
        {titleButton::close, QRect(QPoint(321, 7), QPoint(331, 17)), "إغلاق"},
        {titleButton::maximize, QRect(QPoint(309, 7), QPoint(319, 17)), "تكبير"},
        {titleButton::minimize, QRect(QPoint(297, 7), QPoint(307, 17)), "تصغير"},
        {titleButton::windowMenu, QRect(QPoint(9, 7), QPoint(20, 18)), "قائمة النافذة"},
    };
    ASSERT_EQ(skinned()->titleButtons().size(), std::size(expected));
    for (const Expected& e : expected) {
        const TitleBarButton* b = button(e.type);
        ASSERT_NE(b, nullptr) << e.type;
        EXPECT_EQ(b->geometry(), e.place) << e.type;
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(e.name)) << e.type;
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << e.type;
    }
}

TEST_F(TitleBar, CloseClosesTheWindow)
{
    QTest::mouseClick(button(titleButton::close), Qt::LeftButton);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(TitleBar, MinimizeMinimizesAndMaximizeDoesNothing)
{
    QTest::mouseClick(button(titleButton::maximize), Qt::LeftButton);
    EXPECT_FALSE(button(titleButton::maximize)->isEnabled());
    EXPECT_EQ(window()->windowState(), Qt::WindowNoState);
    EXPECT_EQ(window()->size(), QSize(337, 416));

    QTest::mouseClick(button(titleButton::minimize), Qt::LeftButton);
    EXPECT_TRUE(window()->isMinimized());
}

TEST_F(TitleBar, PointerAndPressShowOnTheButtonsLook)
{
    TitleBarButton* close = button(titleButton::close);
    const QRect place = close->geometry();
    const QImage normal = window()->grab(place).toImage();
    QTest::mouseMove(close, close->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return close->hovered(); }));
    EXPECT_EQ(skinned()->frameState().hovered, titleButton::close);
    const QImage hovered = window()->grab(place).toImage();
    EXPECT_NE(hovered, normal);
    QTest::mousePress(close, Qt::LeftButton);
    EXPECT_EQ(skinned()->frameState().pressed, titleButton::close);
    const QImage pressed = window()->grab(place).toImage();
    EXPECT_NE(pressed, normal);
    EXPECT_NE(pressed, hovered);
    // Let go off the button: no click, and the window stays.
    QTest::mouseMove(close, QPoint(-40, 4));
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(-40, 4));
    EXPECT_EQ(skinned()->frameState().pressed, std::nullopt);
    EXPECT_TRUE(window()->isVisible());
}

// The window cannot grow: its maximize button shows the greyed look the compositor gives an
// unavailable button, and neither the pointer nor a press changes it.
TEST_F(TitleBar, TheUnavailableMaximizeLooksDisabledAndAnswersNoPointer)
{
    TitleBarButton* maximize = button(titleButton::maximize);
    const QRect place = maximize->geometry();
    const QImage shown = window()->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << "greyed at " << x << "," << y;
        }
    QTest::mouseMove(maximize, maximize->rect().center());
    QTest::mousePress(window(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(skinned()->frameState().hovered, std::nullopt);
    EXPECT_EQ(skinned()->frameState().pressed, std::nullopt);
    EXPECT_EQ(window()->grab(place).toImage().convertToFormat(QImage::Format_RGB32), shown);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(window()->windowState(), Qt::WindowNoState);
    const auto buttons = skinned()->titleBar().buttons();
    const auto listed = std::find_if(buttons.begin(), buttons.end(),
                                     [](const auto& b) { return b.type == titleButton::maximize; });
    ASSERT_NE(listed, buttons.end());
    EXPECT_FALSE(listed->available);
}

TEST_F(TitleBar, OrbOpensTheWindowMenu)
{
    QTest::mousePress(button(titleButton::windowMenu), Qt::LeftButton);
    skinctl::qt::WindowMenu* menu = skinned()->windowMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(menu->texts(), QStringList({QStringLiteral("استعادة"), QStringLiteral("نقل"),
                                          QStringLiteral("تصغير"), QStringLiteral("إغلاق")}));
    EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(menu->menu().enabled(0)) << "the window is not minimized";
    EXPECT_EQ(menu->highlightedText(), std::nullopt) << "opened by the pointer, nothing is lit";
    QTest::mouseRelease(button(titleButton::windowMenu), Qt::LeftButton);

    const QPoint onClose = menu->itemRect(3).center();
    QTest::mouseMove(menu, onClose);
    QTest::mouseClick(menu, Qt::LeftButton, {}, onClose);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window()->isVisible(); }));
}

TEST_F(TitleBar, ADoubleClickOnTheOrbClosesTheWindow)
{
    // A press outside the menu elsewhere only closes the menu: it neither drags nor closes.
    skinctl::qt::WindowMenu* menu = skinned()->windowMenu();
    QTest::mousePress(button(titleButton::windowMenu), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QTest::mouseRelease(menu, Qt::LeftButton, {}, menu->mapFromGlobal(window()->mapToGlobal(QPoint(15, 13))));
    const QPoint before = window()->pos();
    const QPoint onCaption = menu->mapFromGlobal(window()->mapToGlobal(QPoint(150, 14)));
    QTest::mousePress(menu, Qt::LeftButton, {}, onCaption);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(150, 14));
    EXPECT_EQ(window()->pos(), before);
    EXPECT_TRUE(window()->isVisible());

    // The first press opens the menu; the second, soon after, closes the window.
    QTest::mousePress(button(titleButton::windowMenu), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QTest::mouseDClick(button(titleButton::windowMenu), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window()->isVisible(); }));
}

TEST_F(TitleBar, ARightClickOnTheTitleBarOpensTheMenuAtThePointer)
{
    const QPoint at(150, 14);
    QTest::mouseClick(window(), Qt::RightButton, {}, at);
    skinctl::qt::WindowMenu* menu = skinned()->windowMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    const QPoint global = window()->mapToGlobal(at);
    EXPECT_EQ(menu->geometry().topRight() + QPoint(1, 0), global) << "its right edge at the pointer, as Arabic reads";
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));

    // Below the title bar a right click is the controls' business.
    QTest::mouseClick(window(), Qt::RightButton, {}, QPoint(150, 400));
    QTest::qWait(50);
    EXPECT_FALSE(menu->isVisible());
}

// The menu on screen is the compositor's menu pixel for pixel where no text lies, and its
// texts stand against the right edge of their items.
TEST_F(TitleBar, TheMenuIsDrawnInTheSkinsPopupMenuLookRightToLeft)
{
    skinctl::qt::WindowMenu* menu = altSpace();
    ASSERT_NE(menu, nullptr);
    const QImage shown = menu->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const skinctl::compose::Composition expected = menu->composition();
    ASSERT_EQ(shown.width(), expected.pixels.width);
    ASSERT_EQ(shown.height(), expected.pixels.height);
    const auto same = [&](int x, int y) {
        return shown.pixel(x, y) == QRgb(expected.pixels.at(x, y));
    };
    const int w = shown.width();
    for (int y = 0; y < shown.height(); ++y)
        for (const int x : {0, 1, 2, 3, w - 4, w - 3, w - 2, w - 1})
            ASSERT_TRUE(same(x, y)) << "the skin's border at " << x << "," << y;
    // Each item's text: pale pixels in its right part, none in its left third.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QRect item = menu->itemRect(i);
        int right = 0, left = 0;
        for (int y = item.top(); y <= item.bottom(); ++y)
            for (int x = 4; x < w - 4; ++x)
                if (!same(x, y))
                    ++(x < w / 3 ? left : right);
        EXPECT_GT(right, 10);
        EXPECT_EQ(left, 0);
    }
    // The lit item (Move) in the skin's selection colour, the others on the menu's navy.
    const QRect lit = menu->itemRect(1);
    EXPECT_EQ(QColor(shown.pixel(6, lit.center().y())), QColor(10, 36, 106));
    QTest::keyClick(menu, Qt::Key_Escape);
}

TEST_F(TitleBar, DraggingTheTitleBarMovesTheWindow)
{
    const QPoint before = window()->pos();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(150, 15));
    QTest::mouseMove(window(), QPoint(170, 25));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(170, 25));
    EXPECT_EQ(window()->pos() - before, QPoint(20, 10));

    // Below the title bar a press moves nothing.
    const QPoint after = window()->pos();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(150, 400));
    QTest::mouseMove(window(), QPoint(170, 410));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(170, 410));
    EXPECT_EQ(window()->pos(), after);
}

TEST_F(TitleBar, AltF4Closes)
{
    QTest::keyClick(window(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(window()->isVisible());
}

// Alt+Space belongs to the window, not to the control with the focus: it neither presses
// the focused button (with both boxes empty, add would report a missing number) nor types
// a space into the focused box.
TEST_F(TitleBar, AltSpaceOpensTheWindowMenuAtMoveAndEscClosesIt)
{
    QWidget* box = control("Text1");
    qobject_cast<platform::qt::TextBox*>(box)->setText(QStringLiteral("12"));
    for (const char* name : {"Command1", "Text1"}) {
        SCOPED_TRACE(name);
        QWidget* focused = control(name);
        focused->setFocus();
        skinctl::qt::WindowMenu* menu = altSpace();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->highlightedText(), QStringLiteral("نقل"));
        const QRect orb(button(titleButton::windowMenu)->mapToGlobal(QPoint(0, 0)),
                        button(titleButton::windowMenu)->size());
        EXPECT_LE(std::abs(menu->geometry().top() - orb.bottom() - 2), 1);
        EXPECT_TRUE(menu->geometry().left() <= orb.right() && menu->geometry().right() >= orb.left());
        // Right-aligned on the orb where the screen has room on its left, else to its right.
        if (orb.right() + 1 - menu->width() >= window()->screen()->availableGeometry().left())
            EXPECT_EQ(menu->geometry().right(), orb.right());
        else
            EXPECT_EQ(menu->geometry().left(), orb.right() + 1);

        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
        EXPECT_TRUE(window()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
    EXPECT_EQ(qobject_cast<platform::qt::TextBox*>(box)->text(), "12");
    EXPECT_TRUE(reported.empty());
}

TEST_F(TitleBar, TheWindowMenusActionsRunFromTheKeyboard)
{
    skinctl::qt::WindowMenu* menu = altSpace();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->highlightedText(), QStringLiteral("تصغير"));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window()->isMinimized(); }));

    window()->showNormal();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    menu = altSpace();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down); // over the separator
    EXPECT_EQ(menu->highlightedText(), QStringLiteral("إغلاق"));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window()->isVisible(); }));
}

// The menu's Move: each arrow key moves the window by the same step, the pointer moves it
// by its own motion (never to where it is), Enter keeps the place and Esc puts it back.
TEST_F(TitleBar, TheMenusMoveFollowsTheKeysAndThePointerAndEscPutsItBack)
{
    const QPoint start = window()->pos();
    const auto chooseMove = [&] {
        // The offscreen platform leaves a moved window inactive.
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        skinctl::qt::WindowMenu* menu = altSpace();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->highlightedText(), QStringLiteral("نقل"));
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return skinned()->moving(); }));
    };
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        QPoint pointerMotion;
        Qt::Key end;
        QPoint moved;
    };
    const int step = skinctl::compose::moveStep;
    const Case cases[] = {
        {"arrows, then Enter", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Down}, {}, Qt::Key_Return, {-2 * step, step}},
        {"the pointer's motion", {}, {40, 30}, Qt::Key_Return, {40, 30}},
        {"both, then Esc: back", {Qt::Key_Right, Qt::Key_Up}, {25, 5}, Qt::Key_Escape, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint before = window()->pos();
        chooseMove();
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        for (const Qt::Key key : c.keys)
            QTest::keyClick(focused, key);
        if (!c.pointerMotion.isNull()) {
            QMouseEvent motion(QEvent::MouseMove, QPointF(10, 10), QPointF(QCursor::pos() + c.pointerMotion),
                               Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(window(), &motion);
        }
        QTest::keyClick(focused, c.end);
        EXPECT_FALSE(skinned()->moving());
        EXPECT_EQ(window()->pos() - before, c.moved);
    }
    // A click ends a move too, where the pointer left the window.
    chooseMove();
    QTest::keyClick(window(), Qt::Key_Right);
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(150, 200));
    EXPECT_FALSE(skinned()->moving());
    EXPECT_EQ(window()->pos() - start, QPoint(-2 * step + 40 + step, step + 30));
    EXPECT_TRUE(reported.empty()) << "no key reached a control meanwhile";
}

// Move where the compositor places windows: the next press starts the compositor's move
// and goes to no control, and only that one press.
TEST_F(TitleBar, MoveOnTheNextPressTakesThatPressFromTheControlUnderIt)
{
    auto* add = qobject_cast<QPushButton*>(control("Command1"));
    int clicks = 0;
    QObject::connect(add, &QPushButton::clicked, [&clicks] { ++clicks; });
    auto* move = new skinctl::qt::MoveOnNextPress(window());
    move->arm();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(move->armed());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}
