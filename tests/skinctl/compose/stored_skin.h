// The skin the program carries, read from the packed file the build makes (its path is
// compiled in; a cross build may name another with the environment's STORED_SKIN_FILE).
#pragma once

#include "skinctl/core/model.h"

#include <cstdint>
#include <vector>

namespace stored {

// The packed file's bytes; empty when it cannot be read.
const std::vector<std::uint8_t>& skinBytes();
// Fails the calling test (and returns an empty model) when the skin does not read.
skinctl::SkinModel skin();

} // namespace stored
