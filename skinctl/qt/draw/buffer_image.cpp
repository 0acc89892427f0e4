/*
 * Bridges the compositor's buffers, scales and rectangles to their Qt counterparts. The imageOf()
 * forms only look at a buffer that stays with its owner, while imageOwning() ties the buffer's
 * life to the image. BlendScope holds a painter's mode and hints from construction to destruction,
 * so the painter must outlive it.
 */
#include "buffer_image.h"

#include <QPaintDevice>
#include <QtEndian>

namespace skinctl::qt::draw {

// The compositor's pixels are B, G, R, A bytes, which is QImage's ARGB32 in memory on the
// little-endian machines we build for.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "compositor pixels are read as little-endian ARGB32");

qreal ratioOf(compose::Scale scale)
{
    // The cast comes before the division, so 5/4 gives 1.25 and not 1. A denominator of zero or
    // less counts as a ratio of 1.
    return scale.denominator > 0 ? qreal(scale.numerator) / scale.denominator : 1.0;
}

QImage imageOf(compose::PixelBuffer& buffer)
{
    if (buffer.empty()) return {};
    QImage image(buffer.bytes(), buffer.width, buffer.height, buffer.stride(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratioOf(buffer.scale));
    return image;
}

QImage imageOf(const compose::PixelBuffer& buffer)
{
    if (buffer.empty()) return {};
    QImage image(buffer.bytes(), buffer.width, buffer.height, buffer.stride(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratioOf(buffer.scale));
    return image;
}

QImage imageOwning(compose::PixelBuffer buffer)
{
    if (buffer.empty()) return {};
    // Moved to the heap first, so that the bytes the image points at stay put after this function
    // returns; the clean-up function then deletes the buffer.
    auto* owned = new compose::PixelBuffer(std::move(buffer));
    QImage image(owned->bytes(), owned->width, owned->height, owned->stride(), QImage::Format_ARGB32_Premultiplied,
                 [](void* p) { delete static_cast<compose::PixelBuffer*>(p); }, owned);
    image.setDevicePixelRatio(ratioOf(owned->scale));
    return image;
}

compose::Scale scaleOf(const QPainter& painter)
{
    return compose::Scale::fromRatio(painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
}

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// QRect::right() is one less than left plus width, so the edges are worked out from the size: left
// 10 and width 5 give right 15, not 14.
Rect toRect(const QRect& r) { return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

QMargins toQMargins(const Edges& e) { return QMargins(e.left, e.top, e.right, e.bottom); }

BlendScope::BlendScope(QPainter& painter, compose::Blend blend)
    : painter_(painter), mode_(painter.compositionMode()), hints_(painter.renderHints())
{
    painter.setCompositionMode(blend == compose::Blend::Copy ? QPainter::CompositionMode_Source
                                                             : QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

BlendScope::~BlendScope()
{
    painter_.setCompositionMode(mode_);
    painter_.setRenderHints(hints_, true);
    // The call above can only switch hints on; this one switches off those that were off before.
    painter_.setRenderHints(~hints_, false);
}

} // namespace skinctl::qt::draw
