/*
 * Puts skin pictures on a painter in whole-pixel pieces. drawPicture resolves a picture through
 * the PreparedSkin and draws it directly when the sizes match; otherwise it asks for a kept image,
 * which PreparedSkin::sliced builds by calling back into drawSprite. drawSprite does the
 * nine-slicing, with cuts giving the boundaries along both axes. The drawing is done inside a
 * BlendScope, so the painter's mode and hints come back afterwards.
 */
#include "picture.h"

#include <QPaintDevice>

#include <array>

namespace skinctl::draw {
namespace {

// Splits a length into fixed start, stretched middle and fixed end.
std::array<int, 4> cuts(int from, int length, int fixedStart, int fixedEnd)
{
    // Ends of 6 and 2 in a length of 4 become 3 and 1, with an empty middle. The second end takes
    // the remainder, so rounding leaves no gap, and the second test prevents a division by zero.
    if (fixedStart + fixedEnd > length && fixedStart + fixedEnd > 0) {
        const int start = fixedStart * length / (fixedStart + fixedEnd);
        fixedStart = start;
        fixedEnd = length - start;
    }
    // From 10 with length 20 and ends of 4, the boundaries are 10, 14, 26 and 30.
    return {from, from + fixedStart, from + length - fixedEnd, from + length};
}

} // namespace

BlendScope::BlendScope(QPainter& painter, Blend blend)
    : painter_(painter), mode_(painter.compositionMode()), hints_(painter.renderHints())
{
    painter.setCompositionMode(blend == Blend::Copy ? QPainter::CompositionMode_Source
                                                    : QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

BlendScope::~BlendScope()
{
    painter_.setCompositionMode(mode_);
    // This call can only switch hints on; the next one switches off those that were not set at the
    // start.
    painter_.setRenderHints(hints_, true);
    painter_.setRenderHints(~hints_, false);
}

void drawSprite(QPainter& painter, const Sprite& sprite, const QRect& target, Blend blend)
{
    if (!sprite || target.isEmpty()) return;
    const BlendScope scope(painter, blend);
    const QRect& s = sprite.source;
    const QMargins& f = sprite.fixed;
    // With no fixed edges, or no stretching to do, one draw is enough.
    if (f.isNull() || target.size() == s.size()) {
        painter.drawImage(target, *sprite.image, s);
        return;
    }
    const auto sx = cuts(s.left(), s.width(), f.left(), f.right());
    const auto sy = cuts(s.top(), s.height(), f.top(), f.bottom());
    const auto tx = cuts(target.left(), target.width(), f.left(), f.right());
    const auto ty = cuts(target.top(), target.height(), f.top(), f.bottom());
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A QRect built from two points includes the second, hence the subtraction of 1. A
            // slice of no width or height then counts as empty and is skipped.
            const QRect to(QPoint(tx[col], ty[row]), QPoint(tx[col + 1] - 1, ty[row + 1] - 1));
            const QRect from(QPoint(sx[col], sy[row]), QPoint(sx[col + 1] - 1, sy[row + 1] - 1));
            if (!to.isEmpty() && !from.isEmpty()) painter.drawImage(to, *sprite.image, from);
        }
    }
}

void drawPicture(QPainter& painter, const PreparedSkin& skin, const Picture& picture, const QRect& target,
                 Blend blend, Tint tint)
{
    const Sprite sprite = skin.sprite(picture, tint);
    if (!sprite || target.isEmpty()) return;
    if (target.size() == sprite.source.size()) {
        drawSprite(painter, sprite, target, blend);
        return;
    }
    // The kept image is made with the device's pixel ratio, so it has one pixel for each device
    // pixel.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (const QImage* image = skin.sliced(picture, tint, target.size(), ratio)) {
        const BlendScope scope(painter, blend);
        // Drawn at a point without stretching, as the image carries its ratio and so already
        // measures the target's size.
        painter.drawImage(target.topLeft(), *image);
    }
}

void tileImage(QPainter& painter, const QImage& tile, const QRect& target, Blend blend)
{
    if (tile.isNull() || target.isEmpty()) return;
    const BlendScope scope(painter, blend);
    const QPoint origin = painter.brushOrigin();
    // Brush patterns start from the painter's brush origin, not from the filled rectangle.
    // BlendScope does not cover the origin, so it is put back by hand.
    painter.setBrushOrigin(target.topLeft());
    painter.fillRect(target, QBrush(tile));
    painter.setBrushOrigin(origin);
}

} // namespace skinctl::draw
