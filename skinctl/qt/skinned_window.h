// A platform window dressed in a skin: frameless, with the skin's frame drawn around the
// client area, title-bar buttons, a window menu, and the controls in the skin's look.
//
// It lives as a child of the window it dresses and owns the decoded skin, so everything
// it hands to the controls lasts exactly as long as the window.
#pragma once

#include "skinctl/compose/prepared_skin.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/title_bar.h"
#include "skinctl/compose/window_frame.h"
#include "skinctl/compose/window_menu.h"
#include "skinctl/compose/window_move.h"
#include "skinctl/core/model.h"
#include "skinctl/qt/draw/window_painting.h"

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

namespace skinctl::qt {

class MoveOnNextPress;
class PushButtonLook;
class TitleBarButton;
class WindowMenu;

class SkinnedWindow : public QObject {
    Q_OBJECT

public:
    // Dresses the form's window, which should still be hidden so that it never shows
    // unskinned. `model` must have a window element (compose::windowElement).
    SkinnedWindow(platform::Form& form, SkinModel model);
    ~SkinnedWindow() override;

    // The skin a window wears, or null.
    static SkinnedWindow* of(const QWidget* window);

    QWidget* window() const { return window_; }
    const compose::PreparedSkin& skin() const { return prepared_; }
    const compose::WindowFrame& frame() const { return frame_; }
    const std::vector<TitleBarButton*>& titleButtons() const { return titleButtons_; }
    WindowMenu* windowMenu() const { return menu_; }
    // The font the title is drawn in (title_font.h).
    const QFont& captionFont() const { return captionFont_; }

    // The title bar's behaviour, for the frame's looks and for assistive technology's
    // list of its buttons (names, places, whether the window offers them).
    const compose::TitleBar& titleBar() const { return *titleBar_; }
    compose::FrameState frameState() const;

    // A title-bar button clicked other than by the pointer (assistive technology).
    void clickTitleButton(std::int32_t type);

    // Drags the window with the pointer held down: by the window manager where it offers
    // that, else by following the pointer here from `pointer` (global) until the release.
    void startDrag(QPoint pointer);
    // The window menu's Move: the arrow keys and the pointer move the window until Enter
    // or a click, and Esc puts it back. Under a compositor that places windows itself,
    // the compositor's move starts at the next press in the window instead.
    void startMove();
    bool moving() const { return move_.has_value(); }

    // The window menu under the orb, as Alt+Space opens it.
    void openWindowMenuByKeyboard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint();
    void prepareFirstPaint();
    void dressControls(QWidget* clientArea);
    bool handleMouse(QObject* watched, QEvent* event);
    bool handleMove(QEvent* event);
    void carryOut(const compose::TitleAction& action);
    void runMenuCommand(compose::MenuCommand command);
    void pressOutsideMenu(QPoint global, std::int64_t timeMs);
    void endMove(compose::WindowMove::Outcome outcome);
    void placeOnScreen();

    SkinModel model_;
    compose::PreparedSkin prepared_;
    compose::ButtonFaces buttonFaces_; // kept here so every button of the window shares them
    compose::WindowFrame frame_;
    compose::Blend frameBlend_;
    draw::WindowImage windowImage_; // what paint() copies from until the frame changes
    QWidget* window_;
    QWidget* clientArea_ = nullptr;
    QFont captionFont_;
    std::vector<TitleBarButton*> titleButtons_;
    WindowMenu* menu_ = nullptr;
    MoveOnNextPress* moveOnNextPress_ = nullptr;
    PushButtonLook* pushButtonLook_ = nullptr;
    std::unique_ptr<compose::TitleBar> titleBar_;
    std::optional<compose::WindowMove> move_;
    bool moveUntilClick_ = false; // from the menu: keys and pointer until Enter or a click
    bool placed_ = false;
    std::optional<std::int64_t> lastPassedOnPress_;
};

} // namespace skinctl::qt
