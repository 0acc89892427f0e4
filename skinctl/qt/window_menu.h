// The window menu on Qt: a frameless popup showing the compositor's menu, right to left in
// the skin's popup-menu look, fed the keyboard and the pointer; what it means lives in
// compose::WindowMenu.
#pragma once

#include "skinctl/compose/window_menu.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace skinctl::compose {
class PreparedSkin;
}

namespace skinctl::qt {

class WindowMenu : public QWidget {
public:
    // `chosen` runs the command once the menu has closed. `skin` and `form` must outlive
    // the menu.
    WindowMenu(QWidget* window, const compose::PreparedSkin& skin, const Element& form,
               std::function<void(compose::MenuCommand)> chosen);

    // A press outside the menu closes it and is then passed on with its place (global)
    // and time.
    void onPressOutside(std::function<void(QPoint, std::int64_t)> passOn) { passOn_ = std::move(passOn); }

    // Opens with its top right corner at `anchor` (global), kept on the screen.
    void popup(QPoint anchor, compose::WindowState state, bool byKeyboard);

    const compose::WindowMenu& menu() const { return menu_; }
    QStringList texts() const;
    std::optional<QString> highlightedText() const;
    // An item's place in the menu, logical pixels.
    QRect itemRect(std::size_t item) const;
    // The composition the menu shows now.
    compose::Composition composition() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void follow(const compose::MenuOutcome& outcome);

    const compose::PreparedSkin& skin_;
    const Element& form_;
    std::function<void(compose::MenuCommand)> chosen_;
    std::function<void(QPoint, std::int64_t)> passOn_;
    compose::WindowMenu menu_;
};

} // namespace skinctl::qt
