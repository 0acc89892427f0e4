#include "layout.h"

#include <algorithm>
#include <cstdint>

namespace skinctl {
namespace {
// Anchors are percentages; integer arithmetic keeps every place a whole pixel. Summed in
// 64 bits and held to the 32-bit range, so no skin's numbers overflow.
std::int32_t edge(std::int32_t from, std::int32_t extent, std::int32_t anchor, std::int32_t offset)
{
    const std::int64_t at = std::int64_t(from) + std::int64_t(extent) * anchor / 100 + offset;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(at, INT32_MIN, INT32_MAX));
}
} // namespace

Rect place(const Rect& anchors, const Rect& offsets, const Rect& parent)
{
    return Rect{
        edge(parent.left, parent.width(), anchors.left, offsets.left),
        edge(parent.top, parent.height(), anchors.top, offsets.top),
        edge(parent.left, parent.width(), anchors.right, offsets.right),
        edge(parent.top, parent.height(), anchors.bottom, offsets.bottom),
    };
}

Rect place(const Element& element, const Rect& parent)
{
    const Rect* anchors = get<Rect>(element.common, "m_Anchors");
    const Rect* offsets = get<Rect>(element.common, "m_Offset");
    return place(anchors ? *anchors : Rect{}, offsets ? *offsets : Rect{}, parent);
}

} // namespace skinctl
