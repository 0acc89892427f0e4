// A single-line text box: centred text in right-to-left reading order, whatever it holds,
// of any length.
#pragma once

#include "platform/qt/line_editor.h"

namespace platform::qt {

class TextBox : public LineEditor {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
};

} // namespace platform::qt
