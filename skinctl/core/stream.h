// The persisted skin: one little-endian, self-describing byte stream (docs/skin-stream.md).
#pragma once

#include "model.h"
#include "result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace skinctl {

// Reads and validates a whole stream. Never throws, never reads out of bounds; every
// rejection names the property or element and the byte offset.
Result<SkinModel> readSkin(std::span<const std::uint8_t> bytes) noexcept;

// The same, but the images' pixels stay where they are in `bytes` (Image::borrowed), which
// must then outlive the model: for a stream embedded in the program, read with no copy.
Result<SkinModel> readSkinInPlace(std::span<const std::uint8_t> bytes) noexcept;

// Writes a model that follows the schema. readSkin(writeSkin(m)) gives m back, and
// writeSkin(*readSkin(b)) gives b back.
std::vector<std::uint8_t> writeSkin(const SkinModel& skin);

} // namespace skinctl
