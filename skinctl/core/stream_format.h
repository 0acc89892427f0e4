// Constants of the persisted byte stream shared by its reader and writer
// (the layout is documented in docs/skin-stream.md).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace skinctl::stream {

inline constexpr std::array<std::uint8_t, 4> magic{'Z', 'S', 'K', 'N'};
inline constexpr std::uint32_t version = 1;

// Largest image width or height; keeps width * height * 4 within 1 GiB.
inline constexpr std::int32_t maxImageSide = 16384;
// Top-level elements are at depth 1; deeper nesting than this is rejected.
inline constexpr int maxDepth = 8;

// Fixed sizes of the records, in bytes.
inline constexpr std::size_t countSize = 4;                       // every uint32 count and size
inline constexpr std::size_t pictureRecordSize = 8 * 4;           // rect, then fixed edges
inline constexpr std::size_t textStyleRecordSize = 5 * 4;         // present, colour, align, effect, effect colour
inline constexpr std::size_t colourSize = 4;
inline constexpr std::size_t fontRecordSize = 6 * 4;              // height .. charset, before the face
inline constexpr std::size_t imageHeaderSize = 3 * 4;             // width, height, byte count

} // namespace skinctl::stream
