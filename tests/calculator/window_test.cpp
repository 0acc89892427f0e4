/*
 * Checks the form's window as Qt shows it: places, captions, skin data, flags, icon, focus order
 * and closing. The tests find widgets by name through platform::qt, read their state back, and
 * send key presses or a close to see the outcome. Form1Test supplies the form, the box() lookup
 * and the reported list they rely on.
 */
#include "form1_fixture.h"

#include "skinctl/skin.h"

#include <QApplication>
#include <QLabel>
#include <QResource>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace {

TEST_F(Form1Test, EveryControlSitsAtItsPixelPlaceWithItsCaption)
{
    // Places are x, y, width, height within the client area. SkinLabel5 and SkinLabel6 have a null
    // caption too, so only their place and state are checked here; labels_test.cpp matches their
    // texts.
    const struct {
        const char* name;
        QRect pixels;
        const char16_t* caption; // null for the text boxes, which start empty
    } controls[] = {
        {"SkinLabel1", {104, 16, 137, 33}, u"بسم الله الرحمن الرحيم"},
        {"SkinLabel2", {80, 72, 49, 17}, u"العدد الأول"},
        {"Command1", {192, 72, 89, 33}, u"جمع"},
        {"Text1", {56, 96, 89, 25}, nullptr},
        {"Command2", {192, 128, 89, 33}, u"طرح"},
        {"SkinLabel3", {72, 136, 57, 17}, u"العدد الثاني"},
        {"Text2", {56, 160, 89, 25}, nullptr},
        {"Command3", {192, 184, 89, 33}, u"ضرب"},
        {"SkinLabel4", {88, 224, 33, 17}, u"النتيجة"},
        {"Command4", {192, 240, 89, 33}, u"قسمة"},
        {"Text3", {56, 248, 89, 25}, nullptr},
        {"Command6", {56, 296, 89, 33}, u"خروج"},
        {"Command5", {192, 296, 89, 33}, u"مسح"},
        {"SkinLabel5", {16, 344, 121, 17}, nullptr},
        {"SkinLabel6", {144, 344, 185, 17}, nullptr},
    };
    for (const auto& c : controls) {
        QWidget* widget = platform::qt::control(*form, QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        // Geometry is relative to the parent, so the places mean what the table says only if the
        // parent is the client area.
        EXPECT_EQ(widget->parentWidget(), platform::qt::clientArea(*form)) << c.name;
        EXPECT_EQ(widget->geometry(), c.pixels) << c.name;
        EXPECT_TRUE(widget->isVisible() && widget->isEnabled()) << c.name;
        if (auto* pushButton = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(pushButton->text(), QString::fromUtf16(c.caption)) << c.name;
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && c.caption) {
            EXPECT_EQ(label->text(), QString::fromUtf16(c.caption)) << c.name;
        } else if (auto* lineEdit = qobject_cast<platform::qt::TextBox*>(widget)) {
            EXPECT_TRUE(lineEdit->text().isEmpty()) << c.name;
        }
    }
    // Skin1 is an object of the form without a widget, so the control lookup gives null while the
    // object lookup finds it.
    EXPECT_EQ(platform::qt::control(*form, QStringLiteral("Skin1")), nullptr); // no place
    EXPECT_NE(form->object(u"Skin1"), nullptr);
    // No access keys: no caption marks one.
    for (const auto* pushButton : platform::qt::clientArea(*form)->findChildren<QPushButton*>())
        EXPECT_FALSE(pushButton->text().contains(QLatin1Char('&')));
}

TEST_F(Form1Test, TheSkinObjectHoldsTheStoredSkinInPlace)
{
    const QResource stored(QStringLiteral(":/skin/Skin1.skin"));
    if (!stored.isValid())
        GTEST_SKIP() << "no stored skin built in yet";
    const auto* skin = dynamic_cast<skinctl::Skin*>(form->object(u"Skin1").get());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->storedSkin().size(), stored.size());
    // Equal addresses show that storedSkin() points at the resource's own memory, not at a copy.
    // Compressed data would have to be unpacked elsewhere first, so the check is limited to
    // uncompressed data.
    if (stored.compressionAlgorithm() == QResource::NoCompression) {
        EXPECT_EQ(static_cast<const void*>(skin->storedSkin().data()), stored.data());
    }
}

TEST_F(Form1Test, TheWindowIsFixedCentredAndHasNoMaximizeBox)
{
    QWidget* window = platform::qt::window(*form);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("الحاسبة الزهلوفية"));
    EXPECT_EQ(platform::qt::clientArea(*form)->geometry(), QRect(0, 0, 331, 366));
    EXPECT_EQ(window->size(), QSize(331, 366));
    // Equal minimum and maximum sizes are what hold the window fixed when the resize at the end
    // asks for more.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(window->windowType(), Qt::Window); // not a tool window: a taskbar button
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    // The icon is the stored picture itself, as Qt's own reader sees it.
    const QImage stored(QStringLiteral(":/assets/icon.bmp"));
    ASSERT_EQ(stored.size(), QSize(100, 150));
    const QImage icon = window->windowIcon().pixmap(stored.size()).toImage();
    // QImage equality also compares formats, so both sides are brought to RGB32 first.
    EXPECT_EQ(icon.convertToFormat(QImage::Format_RGB32), stored.convertToFormat(QImage::Format_RGB32));
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // The left and right gaps may differ by one pixel for an odd remainder: 331 in 800 leaves 469,
    // split 234 and 235.
    EXPECT_LE(std::abs(frame.left() - screen.left() - (screen.right() - frame.right())), 1)
        << frame.x() << " in " << screen.width();
    EXPECT_LE(std::abs(frame.top() - screen.top() - (screen.bottom() - frame.bottom())), 1)
        << frame.y() << " in " << screen.height();

    window->resize(500, 500); // what dragging an edge asks for
    EXPECT_EQ(window->size(), QSize(331, 366));
}

TEST_F(Form1Test, FocusStartsOnAddAndTabWalksTheIndicesAround)
{
    // Command1 stands at both ends: nine controls take nine presses to come back round. The order
    // is not the one on screen, as Text1 follows three buttons.
    const QStringList chain{"Command1", "Command2", "Command3", "Text1", "Text2",
                            "Command4", "Text3",    "Command5", "Command6", "Command1"};
    EXPECT_EQ(QApplication::focusWidget()->objectName(), chain.front());
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(forward, chain);
    QStringList backward{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward << QApplication::focusWidget()->objectName();
    }
    // Walking back from Command1 visits the chain from its end, so the reversed list must equal
    // it.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, chain);
}

TEST_F(Form1Test, ClosingTheWindowEndsTheProgram)
{
    box("Text1")->setText(QStringLiteral("12"));
    // The spy has to be connected before the loop runs, or it would miss the signal.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    bool closed = false;
    // A zero timer fires only once exec() is running, so the close happens inside the event loop
    // and can end it. If it does not, the second timer ends the loop with 99, which the check for
    // 0 rejects, and the test does not hang.
    QTimer::singleShot(0, [&] { closed = platform::qt::window(*form)->close(); }); // no question asked
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });   // in case it stays
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(lastClosed.count(), 1);
}

TEST_F(Form1Test, AnythingTypedIntoTheResultBoxStays)
{
    box("Text3")->setFocus();
    // Letters, a space and a trailing hyphen show that the box does not restrict input to numbers.
    QTest::keyClicks(box("Text3"), QStringLiteral("12 ab-"));
    EXPECT_EQ(box("Text3")->text(), "12 ab-");
    EXPECT_FALSE(box("Text3")->isReadOnly());
    EXPECT_TRUE(reported.empty());
}

} // namespace
