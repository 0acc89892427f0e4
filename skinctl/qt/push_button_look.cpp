#include "skinctl/qt/push_button_look.h"

#include "skinctl/qt/caption_font.h"
#include "skinctl/qt/draw/caption.h"
#include "skinctl/qt/draw/button_painting.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace skinctl::qt {

PushButtonLook::PushButtonLook(const compose::PreparedSkin& skin, const compose::ButtonFaces& faces, QObject* parent)
    : QObject(parent), skin_(skin), faces_(faces)
{
}

QFont PushButtonLook::captionFont(const QPushButton& button)
{
    CaptionFitFor now = captionFitFor(button, button.text());
    auto& [fittedFor, font] = fitted_[&button];
    if (!(fittedFor == now)) {
        // The desktop's own font, as big as the user set it, while the caption fits.
        const Element* style = skin_.element(u"Button");
        const TextStyle* text = style ? skinctl::textOf(*style, "m_Normal") : nullptr;
        CaptionPlace place;
        // Clear of the face's outermost pixels, the edge of its frame; centred alike.
        place.box = QRectF(button.rect()).adjusted(1, 1, -1, -1);
        place.alignment = draw::alignmentOf(text ? text->align : align::hcenter | align::vcenter);
        place.direction = button.layoutDirection();
        place.deviceOrigin = now.deviceOrigin;
        place.movable = false;
        const double pixels = button.font().pointSizeF() > 0
                                  ? button.font().pointSizeF() * button.logicalDpiY() / 72.0
                                  : button.font().pixelSize();
        font = fitCaptionFont(button.font(), pixels, button.text(), place, button).font;
        fittedFor = std::move(now);
    }
    return font;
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
        const compose::ButtonState state{
            .enabled = button->isEnabled(),
            .focused = button->hasFocus(),
            .pressed = button->isDown(),
            .hovered = button->underMouse(),
            .isDefault = button->isDefault(),
        };
        draw::paintButton(painter, skin_, faces_, button->rect(), button->text(), captionFont(*button), state);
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

} // namespace skinctl::qt
