// The skin's title-bar buttons, window menu, title-bar drag and Alt+F4 on Form1.
#include "skinned_form1.h"

#include "skinctl/qt/move_on_next_press.h"
#include "skinctl/qt/title_bar_button.h"
#include "skinctl/qt/window_menu.h"

#include <QAction>
#include <QCursor>
#include "platform/qt/text_box.h"
#include <QPushButton>

#include <cstdlib>

using skinctl::TitleBarButton;
namespace titleButton = skinctl::titleButton;

namespace {

// Starts each test with the form built, loaded, shown and active, which the key and focus tests
// depend on. The base set-up has to run first. If building or loading fails, the fatal assertion
// leaves SetUp and GoogleTest skips the test body.
class TitleBar : public SkinnedForm1 {
protected:
    void SetUp() override
    {
        SkinnedForm1::SetUp();
        ASSERT_TRUE(buildAndLoad());
        showActive();
    }

    // Finds a button by its type and not by its position in the list, so the tests don't depend on
    // the list's order. Gives null when no button has the type.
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
    skinctl::WindowMenu* altSpace()
    {
        // The key goes to whichever control has the focus, so the window must be active and one of
        // its controls focused. The menu may show only after events have been processed, hence the
        // wait; null means it did not show in time.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
        skinctl::WindowMenu* menu = skinned()->windowMenu();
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
    // A QRect made from two points includes both corners: 321 to 331 is 11 pixels wide, the same
    // place as a half-open rectangle from 321 to 332.
    const Expected expected[] = {
        {titleButton::close, QRect(QPoint(321, 7), QPoint(331, 17)), "إغلاق"},
        {titleButton::maximize, QRect(QPoint(309, 7), QPoint(319, 17)), "تكبير"},
        {titleButton::minimize, QRect(QPoint(297, 7), QPoint(307, 17)), "تصغير"},
        {titleButton::windowMenu, QRect(QPoint(9, 7), QPoint(20, 18)), "قائمة النافذة"},
    };
    // The loop below looks up only the expected types, so this count is what catches an extra
    // button.
    ASSERT_EQ(skinned()->titleButtons().size(), std::size(expected));
    for (const Expected& e : expected) {
        const TitleBarButton* b = button(e.type);
        ASSERT_NE(b, nullptr) << e.type;
        EXPECT_EQ(b->geometry(), e.place) << e.type;
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(e.name)) << e.type;
        // Without focus of their own, the buttons leave the focus in the form's control when they
        // are clicked.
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
    // Maximize comes first because the window's state and size must be checked before the second
    // click minimizes it.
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
    // Taken before the pointer is moved over the button, as the look the other two are compared
    // with. Grabbing from the window catches the look whether the button or the window's frame
    // paints it.
    const QImage normal = window()->grab(place).toImage();
    QTest::mouseMove(close, close->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return close->hovered(); }));
    EXPECT_EQ(skinned()->frameState().hovered, titleButton::close);
    const QImage hovered = window()->grab(place).toImage();
    EXPECT_NE(hovered, normal);
    // Sets the pressed look without a click, so the window does not close. The pointer is still
    // over the button, which makes this the pressed look on top of hovering.
    close->setDown(true);
    EXPECT_EQ(skinned()->frameState().pressed, titleButton::close);
    const QImage pressed = window()->grab(place).toImage();
    EXPECT_NE(pressed, normal);
    EXPECT_NE(pressed, hovered);
    // Lets the button up again without emitting a click.
    close->setDown(false);
}

TEST_F(TitleBar, OrbOpensTheWindowMenu)
{
    // A press without a release is enough to open the menu.
    QTest::mousePress(button(titleButton::windowMenu), Qt::LeftButton);
    skinctl::WindowMenu* menu = skinned()->windowMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QStringList items;
    // The separator is an action as well, so it is left out before the texts are compared.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            items << action->text();
    EXPECT_EQ(items, QStringList({QStringLiteral("استعادة"), QStringLiteral("نقل"),
                                  QStringLiteral("تصغير"), QStringLiteral("إغلاق")}));
    EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(menu->restoreAction()->isEnabled()) << "the window is not minimized";

    // Close is the last action; triggering it directly tests its effect without any pointer or key
    // handling.
    menu->actions().last()->trigger();
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(TitleBar, DraggingTheTitleBarMovesTheWindow)
{
    // Only the difference counts, so the test does not depend on where the window was first
    // placed. The pointer goes from (150, 15) to (170, 25), hence (20, 10).
    const QPoint before = window()->pos();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(150, 15));
    QTest::mouseMove(window(), QPoint(170, 25));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(170, 25));
    EXPECT_EQ(window()->pos() - before, QPoint(20, 10));

    // Below the title bar a press moves nothing.
    const QPoint after = window()->pos();
    // The same motion as above, begun at y 400 in a window 416 high, so only the starting point
    // differs from the drag that moved it.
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
    // Known text in the box makes a stray space visible in the check after the loop.
    qobject_cast<platform::TextBox*>(box)->setText(QStringLiteral("12"));
    for (const char* name : {"Command1", "Text1"}) {
        SCOPED_TRACE(name);
        QWidget* focused = control(name);
        focused->setFocus();
        skinctl::WindowMenu* menu = altSpace();
        ASSERT_NE(menu, nullptr);
        // Opened by key, the menu must already have an item lit; restore is disabled, so the first
        // usable one is move.
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("نقل"));
        const QRect orb(button(titleButton::windowMenu)->mapToGlobal(QPoint(0, 0)),
                        button(titleButton::windowMenu)->size());
        // bottom() is the last row inside the rectangle. With the orb ending on row 18 the menu
        // may begin on row 19, 20 or 21, so directly below it or with a gap of up to two pixels.
        EXPECT_LE(std::abs(menu->geometry().top() - orb.bottom() - 2), 1);
        // Any horizontal overlap with the orb will do, which leaves open to which side the menu
        // extends.
        EXPECT_TRUE(menu->geometry().left() <= orb.right() && menu->geometry().right() >= orb.left());

        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
        EXPECT_TRUE(window()->isVisible());
        // The focus must return to the control that had it, for the user to go on typing where
        // they were.
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
    // Checked once after both rounds: neither the key sent to the button nor the one sent to the
    // box may have changed the text or caused a message.
    EXPECT_EQ(qobject_cast<platform::TextBox*>(box)->text(), "12");
    EXPECT_TRUE(reported.empty());
}

TEST_F(TitleBar, TheWindowMenusActionsRunFromTheKeyboard)
{
    skinctl::WindowMenu* menu = altSpace();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("تصغير"));
    QTest::keyClick(menu, Qt::Key_Return);
    // The state change may arrive after the key has been handled, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window()->isMinimized(); }));

    // A minimized window has to be shown and made active again before the second half, because
    // altSpace() sends its key to the focused control.
    window()->showNormal();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    menu = altSpace();
    ASSERT_NE(menu, nullptr);
    // The reopened menu starts at move again, not at the item last used: the first Down reaches
    // minimize, the second close.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down); // over the separator
    EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("إغلاق"));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(window()->isVisible());
}

// Move where the compositor places windows: the next press starts the compositor's move
// and goes to no control, and only that one press.
TEST_F(TitleBar, MoveOnTheNextPressTakesThatPressFromTheControlUnderIt)
{
    auto* add = qobject_cast<QPushButton*>(control("Command1"));
    int clicks = 0;
    // Counts clicks that really reach the button. The counter is a local held by reference, so the
    // button must not be clicked once the test body has ended.
    QObject::connect(add, &QPushButton::clicked, [&clicks] { ++clicks; });
    auto* move = new skinctl::MoveOnNextPress(window());
    move->arm();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    // A full click, press and release, on the button: neither half may reach it as a click.
    // Afterwards the object is disarmed and the override cursor is gone, so the same click counts
    // the second time.
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(move->armed());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}
