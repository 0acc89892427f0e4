// A platform window dressed in a skin: frameless, with the skin's frame drawn around the
// client area, title-bar buttons, a window menu, and the controls in the skin's look.
//
// It lives as a child of the window it dresses and owns the decoded skin, so everything
// it hands to the controls lasts exactly as long as the window.
#pragma once

#include "skinctl/core/model.h"
#include "skinctl/qt/draw/prepared_skin.h"
#include "skinctl/qt/draw/window_frame.h"

#include <QFont>
#include <QObject>
#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace platform {
class Form;
}

namespace skinctl {

class MoveOnNextPress;
class TitleBarButton;
class WindowMenu;

class SkinnedWindow : public QObject {
    Q_OBJECT

public:
    // Dresses the form's window, which should still be hidden so that it never shows
    // unskinned. `model` must have a window element (draw::windowElement).
    SkinnedWindow(platform::Form& form, SkinModel model);
    ~SkinnedWindow() override;

    // The skin a window wears, or null.
    static SkinnedWindow* of(const QWidget* window);

    QWidget* window() const { return window_; }
    const draw::PreparedSkin& skin() const { return prepared_; }
    const draw::WindowFrame& frame() const { return *frame_; }
    const std::vector<TitleBarButton*>& titleButtons() const { return titleButtons_; }
    WindowMenu* windowMenu() const { return menu_; }

    // Which title-bar button is under the pointer or held, for the frame's looks.
    draw::FrameState frameState() const;
    void titleButtonChanged(const TitleBarButton& button);

    // Moves the window with the pointer: by the window manager where it offers that, else
    // by following the pointer here, from `pointer` (global) until the button held down
    // now is released, or with no button down (`fromPress` false) until the next click.
    // Under a compositor that places windows itself, a move with no button down starts at
    // the next press in the window.
    void startMove(bool fromPress, QPoint pointer);

    // The window menu under the title bar's menu button, as Alt+Space opens it.
    void openWindowMenuByKeyboard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    void dressControls(QWidget* clientArea);
    bool handleMouse(QEvent* event);

    SkinModel model_;
    draw::PreparedSkin prepared_;
    std::unique_ptr<draw::WindowFrame> frame_;
    QWidget* window_;
    QFont captionFont_;
    std::vector<TitleBarButton*> titleButtons_;
    WindowMenu* menu_ = nullptr;
    MoveOnNextPress* moveOnNextPress_ = nullptr;
    QObject* pushButtonLook_ = nullptr;
    std::optional<QPoint> manualMoveOffset_; // pointer minus window position while moving
    bool manualMoveUntilClick_ = false;
};

} // namespace skinctl
