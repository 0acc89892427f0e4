// The Qt widgets behind a form, for the Qt faces of outside libraries and for tests.
#pragma once

#include "platform/form.h"

#include <QString>
#include <string>
#include <string_view>

class QWidget;

namespace platform::qt {

QWidget* window(const Form& form);
// The widget that holds the controls at their design places.
QWidget* clientArea(const Form& form);
// The control's widget, or null when there is none of that name or it has no place.
QWidget* control(const Form& form, std::u16string_view name);
QWidget* control(const Form& form, const QString& name);

inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string fromQString(const QString& text)
{
    return text.toStdU16String();
}

} // namespace platform::qt
