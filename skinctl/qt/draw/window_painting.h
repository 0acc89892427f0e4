// The skinned window painted with Qt: the compositor's window in pieces (its borders, and
// one band of the client area's ground that repeats down it), with the caption drawn into
// the pieces once, copied to the painter on each repaint. Nothing holds a copy of the whole
// window beside the backing store.
#pragma once

#include "skinctl/compose/window_frame.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <vector>

namespace skinctl::qt::draw {

// What paintWindow keeps of one window between repaints: the frame's kept pieces seen as
// images with the caption drawn in, and the font and direction it was drawn with. The
// window that paints owns it, one per frame.
struct WindowImage {
    std::vector<QImage> borders;
    QImage band;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

// The whole window for a paint event, at the painter's device pixel ratio and in its
// layout direction, laid on with `blend` (the window element's). Composed (and the caption
// drawn) only when the size, caption, font, state, ratio or direction changed, so a repaint
// is a few copies.
void paintWindow(QPainter& painter, const compose::WindowFrame& frame, compose::Blend blend, WindowImage& kept,
                 QSize window, const QString& caption, const QFont& font, compose::FrameState state = {});

} // namespace skinctl::qt::draw
