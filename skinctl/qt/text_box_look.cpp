/*
 * Gives a line editor a flat field whose panel is painted in device pixels. dress() sets the
 * style, palette and text margins on a box; when Qt later paints that box, drawPrimitive() takes
 * over the panel and leaves other elements and other widgets to the base style. Both use the
 * colours that the constructor derived from the skin.
 */
#include "skinctl/qt/text_box_look.h"

#include "skinctl/qt/device_pixels.h"
#include "skinctl/qt/draw/caption.h"

#include "platform/qt/line_editor.h"

#include <QPainter>
#include <QStyleOption>

namespace skinctl::qt {

TextBoxLook::TextBoxLook(const SkinModel& skin, QObject* parent) : colours_(textBoxColours(skin))
{
    setParent(parent);
}

void TextBoxLook::dress(platform::qt::LineEditor* box)
{
    // A widget does not own the style set on it, so the parent given to the constructor must keep
    // this object alive while the box uses it.
    box->setStyle(this);
    box->setFrame(false);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, draw::toQColor(colours_.field));
    palette.setColor(QPalette::Text, draw::toQColor(colours_.border));
    box->setPalette(palette);
    const int inset = textInset(box->devicePixelRatioF());
    box->setTextMargins(inset, inset, inset, inset);
}

void TextBoxLook::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element != PE_PanelLineEdit || !qobject_cast<const platform::qt::LineEditor*>(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The box's pixels as the painter clips them: the same rounding of its logical place.
    const QTransform device = painter->deviceTransform();
    const QRect pixels = devicePixels(device, option->rect);
    const double scale = device.m22();
    painter->save();
    // Cancels the painter's whole mapping, so the rectangles below count device pixels: at a ratio
    // of 1.5, a width of 1 fills one physical pixel.
    painter->setWorldTransform(device.inverted() * painter->worldTransform());
    painter->setRenderHint(QPainter::Antialiasing, false);
    const Rect box{pixels.left(), pixels.top(), pixels.left() + pixels.width(), pixels.top() + pixels.height()};
    for (const OutlinePiece& piece :
         textBoxOutline(box, scale, option->state.testFlag(State_HasFocus), colours_))
        painter->fillRect(QRect(piece.rect.left, piece.rect.top, piece.rect.width(), piece.rect.height()),
                          draw::toQColor(piece.colour));
    painter->restore();
}

} // namespace skinctl::qt
