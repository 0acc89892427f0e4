#include "platform/qt/text_box.h"

#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage rendered(QWidget& box)
{
    box.resize(89, 25);
    QImage image(box.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    box.render(&image);
    return image;
}

// In a right-to-left paragraph a leading minus is shown on the right: "-1" looks like a
// left-to-right "1-". Neutral characters alone tell the paragraph direction apart.
TEST(TextBox, ReadsRightToLeftWhateverTheText)
{
    platform::qt::TextBox box;
    QLineEdit leftToRight;
    leftToRight.setAlignment(Qt::AlignCenter);
    for (const auto& [typed, mirrored] : {std::pair{"-1", "1-"}, std::pair{"2+3-", "-2+3"}}) {
        box.setText(QString::fromLatin1(typed));
        leftToRight.setText(QString::fromLatin1(mirrored));
        EXPECT_EQ(rendered(box), rendered(leftToRight)) << typed;
        leftToRight.setText(QString::fromLatin1(typed));
        EXPECT_NE(rendered(box), rendered(leftToRight)) << typed;
    }
    EXPECT_EQ(box.alignment(), Qt::AlignCenter);
    EXPECT_FALSE(box.isReadOnly());
    const QString longText(100000, QLatin1Char('7'));
    box.setText(longText);
    EXPECT_EQ(box.text(), longText);
}

TEST(TextBox, TypesTheKeyEventsTextNotItsKeyCode)
{
    platform::qt::TextBox box;
    // An Arabic layout: the "1" key types an Arabic-Indic one.
    const std::pair<int, const char16_t*> keys[] = {
        {Qt::Key_1, u"\u0661"}, {Qt::Key_X, u"x"}, {Qt::Key_F, u"\u0628"}};
    for (const auto& [key, text] : keys) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUtf16(text));
        QCoreApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.text(), QStringLiteral("\u0661x\u0628"));
}

} // namespace
