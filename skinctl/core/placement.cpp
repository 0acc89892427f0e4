#include "placement.h"

#include <algorithm>

namespace skinctl {
namespace {

// The start of a span of `length` placed at `wanted` within [low, high): the far end is
// pulled in first, then the near end, so the start is never before `low`.
std::int32_t within(std::int32_t wanted, std::int32_t length, std::int32_t low, std::int32_t high)
{
    return std::max(low, std::min(wanted, high - length));
}

} // namespace

Rect centredOnWorkArea(Size window, const Rect& work)
{
    const std::int32_t left = within(work.left + (work.width() - window.width) / 2, window.width, work.left, work.right);
    const std::int32_t top = within(work.top + (work.height() - window.height) / 2, window.height, work.top, work.bottom);
    return {left, top, left + window.width, top + window.height};
}

Rect popupPlace(Size size, std::int32_t anchorX, std::int32_t anchorY, const Rect& work)
{
    std::int32_t left = anchorX - size.width;
    if (left < work.left) left = anchorX;
    left = within(left, size.width, work.left, work.right);
    std::int32_t top = anchorY;
    if (top + size.height > work.bottom) top = anchorY - size.height; // above, where below has no room
    top = within(top, size.height, work.top, work.bottom);
    return {left, top, left + size.width, top + size.height};
}

} // namespace skinctl
