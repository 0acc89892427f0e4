// The skinned window painted with Qt: the compositor's window composition, with its
// caption drawn into the frame's kept buffer once, copied to the painter on each repaint.
#pragma once

#include "skinctl/compose/window_frame.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

namespace skinctl::qt::draw {

// What paintWindow keeps of one window between repaints: the frame's kept pixels seen as
// an image with the caption drawn in, and the font and direction it was drawn with. The
// window that paints owns it, one per frame.
struct WindowImage {
    QImage image;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

// The whole window for a paint event, at the painter's device pixel ratio and in its
// layout direction, laid on with `blend` (the window element's). Composed (and the caption
// drawn) only when the size, caption, font, state, ratio or direction changed, so a repaint
// is one copy.
void paintWindow(QPainter& painter, const compose::WindowFrame& frame, compose::Blend blend, WindowImage& kept,
                 QSize window, const QString& caption, const QFont& font, compose::FrameState state = {});

} // namespace skinctl::qt::draw
