// Which properties each group holds, in stored order, and of what type.
#pragma once

#include "model.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skinctl {

enum class ValueType : std::uint8_t { Text, Int, Switch, ByteTriple, Colour, Rect, Size, PictureSet, Font, Action };

struct PropertySpec {
    std::string_view name;
    ValueType type;
    // For PictureSet: how many pictures, text styles and colours the record holds.
    std::uint8_t pictures = 0, texts = 0, colours = 0;
    // For Size and Rect: the range of every component and, for a Rect, whether right and
    // bottom may not lie before left and top. Geometry that nothing could lay out or draw
    // (a preview of 100000 pixels, a negative margin) is refused where it is read.
    std::int32_t least = std::numeric_limits<std::int32_t>::min();
    std::int32_t most = std::numeric_limits<std::int32_t>::max();
    bool ordered = false;
    bool bounded() const
    {
        return ordered || least != std::numeric_limits<std::int32_t>::min() ||
               most != std::numeric_limits<std::int32_t>::max();
    }
};

// Why the value lies outside its property's range, or nothing when it does not.
std::optional<std::string> rangeProblem(const PropertySpec& spec, const Value& value);

using Schema = std::span<const PropertySpec>;

Schema settingsSchema();
Schema ownSchema(Kind kind);
Schema eventSchema(Kind kind); // empty for the kinds without events
Schema commonSchema();

// The kind's name in the readable description ("window", "static", ...).
std::string_view kindName(Kind kind);
std::optional<Kind> kindFromName(std::string_view name);
std::optional<Kind> kindFromTag(std::int32_t tag);

// The index of the scroll bar pictures within a scroll bar state.
namespace scroll {
inline constexpr int lessArrow = 0, moreArrow = 1, track = 2, thumb = 3;
}
// The index of the border pictures within a frame.
namespace border {
inline constexpr int left = 0, right = 1, top = 2, bottom = 3;
}

} // namespace skinctl
