#include "skinctl/push_button_look.h"

#include "skinctl/draw/push_button.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace skinctl {

PushButtonLook::PushButtonLook(const draw::PreparedSkin& skin, QObject* parent)
    : QObject(parent), skin_(skin)
{
}

void PushButtonLook::watch(QPushButton* button)
{
    // Enter and leave then reach the button, so its highlighted look follows the pointer.
    button->setAttribute(Qt::WA_Hover);
    button->installEventFilter(this);
}

bool PushButtonLook::eventFilter(QObject* watched, QEvent* event)
{
    // Not a cast to trust: a button being destroyed is no longer a QPushButton.
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button)
        return false;
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(button);
        painter.setLayoutDirection(button->layoutDirection());
        const draw::ButtonState state{
            .enabled = button->isEnabled(),
            .focused = button->hasFocus(),
            .pressed = button->isDown(),
            .hovered = button->underMouse(),
            .isDefault = button->isDefault(),
        };
        draw::paintButton(painter, skin_, button->rect(), button->text(), button->font(), state);
        return true;
    }
    case QEvent::Enter:
    case QEvent::Leave:
        button->update();
        break;
    default:
        break;
    }
    return false;
}

} // namespace skinctl
