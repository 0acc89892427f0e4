// The window menu's Move where the window system places windows itself (Wayland): a
// client may only ask the compositor to move it while a button is held in the window, so
// Move shows the move cursor and starts the compositor's move at the next press anywhere
// in the window. A press does not reach the control under it meanwhile.
#pragma once

#include <QObject>

class QWidget;

namespace skinctl::qt {

class MoveOnNextPress : public QObject {
public:
    explicit MoveOnNextPress(QWidget* window);
    ~MoveOnNextPress() override;

    void arm();
    bool armed() const { return armed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void disarm();

    QWidget* window_;
    bool armed_ = false;
};

// Whether the window system lets a window move only by the compositor's own move.
bool compositorPlacesWindows();

} // namespace skinctl::qt
