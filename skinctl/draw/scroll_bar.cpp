/*
 * Divides a scroll bar's box into two arrows, a track and a thumb, and paints a picture into each.
 * paintScrollBar takes its geometry from scrollBarParts, which measures the m_Normal pictures
 * whatever the look, so parts keep their places when the bar is hovered or pressed. Positions are
 * worked out along the bar's length and turned into upright or level rectangles only at the end.
 */
#include "scroll_bar.h"

#include "picture.h"
#include "skinctl/core/schema.h"

#include <algorithm>

namespace skinctl::draw {
namespace {

bool upright(const Element& bar) { return intOf(bar, "m_Type") == 1; }

// The part's extent along the bar, from its normal sprite. Without a usable sprite the fallback
// applies; callers pass the bar's thickness, which makes a square arrow.
int lengthOf(const PreparedSkin& skin, const Element& bar, int part, bool vertical, int fallback)
{
    const Picture* p = pictureOf(bar, "m_Normal", std::size_t(part));
    const Sprite s = p ? skin.sprite(*p) : Sprite{};
    if (!s) return fallback;
    return vertical ? s.source.height() : s.source.width();
}

std::string_view lookProperty(ScrollBarLook look)
{
    switch (look) {
    case ScrollBarLook::Hovered: return "m_Highlighted";
    case ScrollBarLook::Pressed: return "m_Pressed";
    case ScrollBarLook::Disabled: return "m_Disabled";
    case ScrollBarLook::Normal: break;
    }
    return "m_Normal";
}

} // namespace

ScrollValues scrollValues(const Element& bar)
{
    return {intOf(bar, "m_nMin"), intOf(bar, "m_nMax"), intOf(bar, "m_nPage"), intOf(bar, "m_nPos")};
}

ScrollBarParts scrollBarParts(const PreparedSkin& skin, const Element& bar, const QRect& box, ScrollValues v)
{
    const bool vertical = upright(bar);
    const int length = vertical ? box.height() : box.width();
    const int across = vertical ? box.width() : box.height();
    int less = lengthOf(skin, bar, scroll::lessArrow, vertical, across);
    int more = lengthOf(skin, bar, scroll::moreArrow, vertical, across);
    // For example, two arrows of 16 in a length of 25 become 12 and 13, leaving a track of 0; the
    // track length therefore can't go negative here.
    if (less + more > length) { // too short for both arrows: they share the length
        less = length / 2;
        more = length - less;
    }
    const int trackLength = length - less - more;

    const Picture* thumbPicture = pictureOf(bar, "m_Normal", scroll::thumb);
    const Sprite thumbSprite = thumbPicture ? skin.sprite(*thumbPicture) : Sprite{};
    // A thumb shorter than its sprite's fixed ends would have no room for them. Capping by the
    // track keeps the lower bound of the clamp below from exceeding the upper one.
    const int minThumb = std::min(trackLength, std::max(8, vertical ? thumbSprite.fixed.top() + thumbSprite.fixed.bottom()
                                                                     : thumbSprite.fixed.left() + thumbSprite.fixed.right()));
    // Both ends count, so 0 to 99 is 100 values. The sum is done in 64 bits because max - min can
    // overflow an int.
    const long long range = std::max(1LL, (long long)v.max - v.min + 1);
    const int page = std::clamp(v.page, 0, int(std::min<long long>(range, INT32_MAX)));
    int thumb = page > 0 ? int(trackLength * (long long)page / range) : minThumb;
    thumb = std::clamp(thumb, minThumb, trackLength);
    // With values 0 to 99, page 10 and a track of 200, the thumb is 20 long and steps is 90.
    // Position 45 then gives offset 180 * 45 / 90 = 90, and position 90 puts the thumb flush with
    // the track's end. A page covering the whole range leaves no steps, so the offset stays 0.
    const long long steps = range - std::max(page, 1); // positions beyond the first
    const long long at = std::clamp((long long)v.pos - v.min, 0LL, std::max(0LL, steps));
    const int offset = steps > 0 ? int((trackLength - thumb) * at / steps) : 0;

    auto span = [&](int from, int len) {
        return vertical ? QRect(box.left(), box.top() + from, across, len)
                        : QRect(box.left() + from, box.top(), len, across);
    };
    return {span(0, less), span(length - more, more), span(less, trackLength), span(less + offset, thumb)};
}

void paintScrollBar(QPainter& painter, const PreparedSkin& skin, const Element& bar, const QRect& box,
                    ScrollValues values, ScrollBarLook look)
{
    const ScrollBarParts parts = scrollBarParts(skin, bar, box, values);
    const std::string_view property = lookProperty(look);
    const Blend blend = blendOf(bar);
    auto draw = [&](int part, const QRect& where) {
        const Picture* p = pictureOf(bar, property, std::size_t(part));
        if (!p) p = pictureOf(bar, "m_Normal", std::size_t(part));
        if (p) drawPicture(painter, skin, *p, where, blend);
    };
    // The track goes first because the thumb lies inside it and would be covered otherwise.
    draw(scroll::track, parts.track);
    draw(scroll::thumb, parts.thumb);
    draw(scroll::lessArrow, parts.less);
    draw(scroll::moreArrow, parts.more);
}

} // namespace skinctl::draw
