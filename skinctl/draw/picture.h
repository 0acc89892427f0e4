// Putting one picture of the skin into a rectangle.
#pragma once

#include "prepared_skin.h"

#include <QPainter>

namespace skinctl::draw {

// Nine-slice: the corners keep their size, the edges stretch along one axis and the middle
// both ways. When the target is smaller than the fixed edges, they shrink in proportion.
// Whole-pixel rectangles and no smoothing, so a piece drawn at its own size is an exact copy.
void drawSprite(QPainter& painter, const Sprite& sprite, const QRect& target, Blend blend);

// A picture of the skin into the target: at its own size straight from the sheet, at any
// other size through the skin's kept nine-sliced image for that size and pixel ratio.
void drawPicture(QPainter& painter, const PreparedSkin& skin, const Picture& picture, const QRect& target,
                 Blend blend, Tint tint = Tint::None);

// Repeats the picture over the target, the first tile at the target's top-left corner.
void tileImage(QPainter& painter, const QImage& tile, const QRect& target, Blend blend);

// Sets the blend mode and turns smoothing off for its lifetime, then restores both.
class BlendScope {
public:
    BlendScope(QPainter& painter, Blend blend);
    ~BlendScope();
    BlendScope(const BlendScope&) = delete;
    BlendScope& operator=(const BlendScope&) = delete;

private:
    QPainter& painter_;
    QPainter::CompositionMode mode_;
    QPainter::RenderHints hints_;
};

} // namespace skinctl::draw
