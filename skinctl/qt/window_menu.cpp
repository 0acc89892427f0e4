/*
 * Shows compose::WindowMenu as a Qt popup. popup() builds a new menu for the window's state and
 * places it; key and mouse events are then translated into calls on that menu, and follow() acts
 * on most of what they return by repainting, closing, or closing and running the command. Painting
 * asks the same menu for its pixels and text, so what is shown and what is hit come from one
 * object.
 */
#include "skinctl/qt/window_menu.h"

#include "skinctl/core/placement.h"
#include "skinctl/compose/prepared_skin.h"
#include "skinctl/qt/draw/buffer_image.h"
#include "skinctl/qt/draw/caption.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace skinctl::qt {
namespace {

compose::Point pointOf(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

WindowMenu::WindowMenu(QWidget* window, const compose::PreparedSkin& skin, const Element& form,
                       std::function<void(compose::MenuCommand)> chosen)
    : QWidget(window, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), skin_(skin), form_(form),
      chosen_(std::move(chosen)), menu_({})
{
    setObjectName(QStringLiteral("windowMenu"));
    setLayoutDirection(Qt::RightToLeft);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Measured on a default-state menu and not set again in popup(), so the widget fits only as
    // long as the menu's size is the same for the states it is opened with.
    const Size size = menu_.size();
    setFixedSize(size.width, size.height);
}

void WindowMenu::popup(QPoint anchor, compose::WindowState state, bool byKeyboard)
{
    // Replacing the menu drops the highlight and any press left from the last opening.
    menu_ = compose::WindowMenu(state, byKeyboard);
    const QScreen* screen = QGuiApplication::screenAt(anchor);
    // screenAt() gives null when the anchor lies on no screen, for instance when the window is
    // partly dragged off the desktop.
    if (!screen) screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const Rect place = popupPlace({width(), height()}, anchor.x(), anchor.y(), draw::toRect(screen->availableGeometry()));
    move(place.left, place.top);
    show();
    setFocus(Qt::PopupFocusReason);
    update();
}

QStringList WindowMenu::texts() const
{
    QStringList out;
    for (const compose::MenuItem& item : menu_.items())
        out << QString::fromStdU16String(std::u16string(item.text));
    return out;
}

std::optional<QString> WindowMenu::highlightedText() const
{
    // The index can be used on texts() because that list keeps the menu's items in order and skips
    // none.
    if (const auto lit = menu_.highlighted()) return texts().at(qsizetype(*lit));
    return std::nullopt;
}

QRect WindowMenu::itemRect(std::size_t item) const
{
    return draw::toQRect(menu_.itemRect(item));
}

compose::Composition WindowMenu::composition() const
{
    const compose::Scale scale = compose::Scale::fromRatio(devicePixelRatioF());
    return menu_.compose(skin_, form_, scale, draw::fontRequestOf(font()));
}

void WindowMenu::paintEvent(QPaintEvent*)
{
    compose::Composition c = composition();
    // The text goes into the image first, in a scope that ends its painter before the widget's
    // painter copies the finished image.
    QImage image = draw::imageOf(c.pixels);
    {
        QPainter text(&image);
        text.setLayoutDirection(Qt::RightToLeft);
        draw::drawTextRuns(text, c.text, font());
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

void WindowMenu::follow(const compose::MenuOutcome& outcome)
{
    switch (outcome.kind) {
    case compose::MenuOutcome::Open:
        if (outcome.changed) update();
        return;
    case compose::MenuOutcome::Dismissed:
        close();
        return;
    case compose::MenuOutcome::Chosen:
        // The timer's lambda holds copies of the callback and the command, so it does not touch
        // this menu. With the window as its context, the call is dropped if the window is
        // destroyed first.
        close();
        // After the popup has gone, so that a closing window or a move starts from a
        // window with no popup over it.
        QTimer::singleShot(0, parentWidget(), [run = chosen_, command = outcome.command] { run(command); });
        return;
    }
}

void WindowMenu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: follow(menu_.key(compose::MenuKey::Up)); break;
    case Qt::Key_Down: follow(menu_.key(compose::MenuKey::Down)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: follow(menu_.key(compose::MenuKey::Enter)); break;
    case Qt::Key_Escape: follow(menu_.key(compose::MenuKey::Escape)); break;
    default: break; // a menu takes every key while it is open
    }
    event->accept();
}

void WindowMenu::mouseMoveEvent(QMouseEvent* event)
{
    follow(menu_.move(pointOf(event)));
}

void WindowMenu::mousePressEvent(QMouseEvent* event)
{
    const compose::MenuOutcome outcome = menu_.press(pointOf(event));
    // The menu handles the press before it is passed on, so the receiver does not act while the
    // popup is still up. The place is sent in global coordinates because the receiver does not
    // share this widget's origin.
    follow(outcome);
    if (outcome.pressOutside && passOn_)
        passOn_(event->globalPosition().toPoint(), std::int64_t(event->timestamp()));
}

void WindowMenu::mouseReleaseEvent(QMouseEvent* event)
{
    follow(menu_.release(pointOf(event)));
}

} // namespace skinctl::qt
