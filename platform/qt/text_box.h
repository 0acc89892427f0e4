// A single-line text box: centred text in right-to-left reading order, whatever it holds.
#pragma once

#include <QLineEdit>

namespace platform {

class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);
};

} // namespace platform
