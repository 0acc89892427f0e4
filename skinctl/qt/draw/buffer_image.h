// The compositor's pixel buffers seen as QImages, without copying a pixel.
#pragma once

#include "skinctl/compose/pixel_buffer.h"

#include <QImage>
#include <QMargins>
#include <QPainter>

namespace skinctl::qt::draw {

// Premultiplied ARGB32 over the buffer's own bytes, at its device pixel ratio. The image
// must not outlive the buffer; painting on the first form writes into the buffer.
QImage imageOf(compose::PixelBuffer& buffer);
QImage imageOf(const compose::PixelBuffer& buffer);
// Takes the buffer over: the image owns it and frees it with its last copy.
QImage imageOwning(compose::PixelBuffer buffer);

// The painter's device scale as the compositor's fraction.
compose::Scale scaleOf(const QPainter& painter);
qreal ratioOf(compose::Scale scale);

QRect toQRect(const Rect& r);
Rect toRect(const QRect& r);
QMargins toQMargins(const Edges& e);

// Sets the blend mode and turns smoothing off for its lifetime, then restores both.
class BlendScope {
public:
    BlendScope(QPainter& painter, compose::Blend blend);
    ~BlendScope();
    BlendScope(const BlendScope&) = delete;
    BlendScope& operator=(const BlendScope&) = delete;

private:
    QPainter& painter_;
    QPainter::CompositionMode mode_;
    QPainter::RenderHints hints_;
};

} // namespace skinctl::qt::draw
