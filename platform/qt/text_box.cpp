#include "platform/qt/text_box.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <limits>

namespace platform {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    setMaxLength(std::numeric_limits<int>::max()); // no limit, not Qt's default of 32767
    setLayoutDirection(Qt::RightToLeft);
    // A line edit otherwise takes its paragraph direction from the first strong character,
    // so a number alone would read left to right. The direction key fixes the paragraph
    // direction for good, as the user's own direction key would.
    QKeyEvent rightToLeft(QEvent::KeyPress, Qt::Key_Direction_R, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &rightToLeft);
}

} // namespace platform
