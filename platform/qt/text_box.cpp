#include "platform/qt/text_box.h"

namespace platform::qt {

// The paragraph direction is the box's layout direction, whatever the first strong
// character, so a number alone reads right to left too.
TextBox::TextBox(QWidget* parent) : LineEditor(parent)
{
    setAlignment(Qt::AlignCenter);
    setLayoutDirection(Qt::RightToLeft);
}

} // namespace platform::qt
