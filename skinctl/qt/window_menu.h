// The window menu the orb opens: restore, move, minimize and close, in Arabic.
#pragma once

#include <QMenu>

#include <functional>

namespace skinctl {

class WindowMenu : public QMenu {
public:
    // `move` starts moving the window with the pointer.
    WindowMenu(QWidget* window, std::function<void()> move);

    QAction* restoreAction() const { return restore_; }

private:
    QAction* restore_;
};

} // namespace skinctl
