// Captions in a skin's text style.
#pragma once

#include "skinctl/core/model.h"

#include <QColor>
#include <QFont>
#include <QPainter>

namespace skinctl::draw {

// The skin's alignment bits as Qt flags. Left and right follow the painter's layout
// direction, so "left" is the leading edge of a right-to-left caption.
Qt::Alignment alignmentOf(std::int32_t align);

// Text effects, in the style's effect colour:
//   2 - a halo: the text drawn one pixel out in all eight directions beneath the text;
//   3 - a shadow: the text drawn one pixel down and to the right beneath the text.
inline constexpr std::int32_t effectHalo = 2, effectShadow = 3;

// Draws text in a colour, alignment and effect; `extraFlags` adds Qt::TextFlag bits.
void drawCaption(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                 QColor colour, std::int32_t align, std::int32_t effect = 0, QColor effectColour = {},
                 int extraFlags = 0);
void drawCaption(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                 const TextStyle& style, int extraFlags = 0);

} // namespace skinctl::draw
