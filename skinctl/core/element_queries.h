// What an element of the skin's model says of itself: its blend mode, its first picture
// or text style of a property, its numbers and texts, with the fallbacks every face uses.
#pragma once

#include "skinctl/core/model.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace skinctl {

// How a piece is put on what lies beneath it (an element's m_eBlendMode): 0 replaces the
// pixels, 1 is source-over.
enum class Blend { Copy = 0, Alpha = 1 };

Blend blendOf(const Element& element);

// The first picture of a picture-like property, or nullptr when it is missing or empty.
const Picture* pictureOf(const Element& element, std::string_view property, std::size_t index = 0);

// The first text style of a state, or nullptr when it names none.
const TextStyle* textOf(const Element& element, std::string_view property);

std::int32_t intOf(const Element& element, std::string_view property, std::int32_t fallback = 0);

Text textValue(const Element& element, std::string_view property);

} // namespace skinctl
