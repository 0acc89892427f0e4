/*
 * Divides a scroll bar's box into arrows, track and thumb, and paints them. Positions are worked
 * out as distances along the bar and become rectangles only at the end, so upright and level bars
 * share the same arithmetic. paintScrollBar takes its layout from scrollBarParts, so a caller
 * passing that the same box and values gets the rectangles that are painted.
 */
#include "scroll_bar.h"

#include "picture.h"
#include "skinctl/core/schema.h"

#include <algorithm>
#include <cstdint>

namespace skinctl::compose {
namespace {

bool upright(const Element& bar) { return intOf(bar, "m_Type") == 1; }

// Measures the m_Normal picture whatever the look, so parts do not move when the state changes.
std::int32_t lengthOf(const PreparedSkin& skin, const Element& bar, int part, bool vertical, std::int32_t fallback)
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

ScrollBarParts scrollBarParts(const PreparedSkin& skin, const Element& bar, const Rect& box, ScrollValues v)
{
    const bool vertical = upright(bar);
    const std::int32_t length = std::max(0, vertical ? box.height() : box.width());
    const std::int32_t across = std::max(0, vertical ? box.width() : box.height());
    // An arrow without a usable picture is as long as the bar is wide, making it square.
    std::int32_t less = lengthOf(skin, bar, scroll::lessArrow, vertical, across);
    std::int32_t more = lengthOf(skin, bar, scroll::moreArrow, vertical, across);
    if (std::int64_t(less) + more > length) { // too short for both arrows: they share the length
        // A length of 15 gives arrows of 7 and 8 and an empty track.
        less = length / 2;
        more = length - less;
    }
    const std::int32_t trackLength = length - less - more;

    const Picture* thumbPicture = pictureOf(bar, "m_Normal", scroll::thumb);
    const Sprite thumbSprite = thumbPicture ? skin.sprite(*thumbPicture) : Sprite{};
    // Capped at the track's length so that the clamp on the thumb below has its bounds in order.
    const std::int32_t minThumb = std::min(
        trackLength, std::max(8, vertical ? thumbSprite.fixed.top + thumbSprite.fixed.bottom
                                          : thumbSprite.fixed.left + thumbSprite.fixed.right));
    // Both ends count, so 0 to 99 is 100 positions; a max below min counts as one.
    const std::int64_t range = std::max<std::int64_t>(1, std::int64_t(v.max) - v.min + 1);
    const auto page = std::int32_t(std::clamp<std::int64_t>(v.page, 0, std::min<std::int64_t>(range, INT32_MAX)));
    // With a track of 200, a range of 100 and a page of 10, the thumb is 20 long.
    std::int32_t thumb = page > 0 ? std::int32_t(trackLength * std::int64_t(page) / range) : minThumb;
    thumb = std::clamp(thumb, minThumb, trackLength);
    const std::int64_t steps = range - std::max(page, 1); // positions beyond the first
    const std::int64_t at = std::clamp<std::int64_t>(std::int64_t(v.pos) - v.min, 0, std::max<std::int64_t>(0, steps));
    // Continuing that example, steps is 90: pos 45 puts the thumb at 180 * 45 / 90 = 90, and pos
    // 90 at 180, touching the far end. A page covering the whole range leaves no steps and the
    // thumb stays at the start.
    const std::int32_t offset = steps > 0 ? std::int32_t((trackLength - thumb) * at / steps) : 0;

    auto span = [&](std::int32_t from, std::int32_t len) {
        return vertical ? Rect{box.left, box.top + from, box.left + across, box.top + from + len}
                        : Rect{box.left + from, box.top, box.left + from + len, box.top + across};
    };
    return {span(0, less), span(length - more, more), span(less, trackLength), span(less + offset, thumb)};
}

void paintScrollBar(PixelBuffer& target, const PreparedSkin& skin, const Element& bar, const Rect& box,
                    ScrollValues values, ScrollBarLook look)
{
    const ScrollBarParts parts = scrollBarParts(skin, bar, box, values);
    const std::string_view property = lookProperty(look);
    const Blend blend = blendOf(bar);
    auto draw = [&](int part, const Rect& where) {
        const Picture* p = pictureOf(bar, property, std::size_t(part));
        if (!p) p = pictureOf(bar, "m_Normal", std::size_t(part));
        if (p) drawPicture(target, skin, *p, where, blend);
    };
    // The track goes first because the thumb lies on top of it.
    draw(scroll::track, parts.track);
    draw(scroll::thumb, parts.thumb);
    draw(scroll::lessArrow, parts.less);
    draw(scroll::moreArrow, parts.more);
}

} // namespace skinctl::compose
