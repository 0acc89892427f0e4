/*
 * Loads the packed skin file's bytes once per process and parses them into a new model for each
 * caller.
 */
#include "stored_skin.h"

#include "skinctl/core/stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace stored {

const std::vector<std::uint8_t>& skinBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        const char* path = std::getenv("STORED_SKIN_FILE");
        // An unset variable and one set to nothing both fall back to the compiled-in path.
        std::ifstream in(path && *path ? path : STORED_SKIN_PATH, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

skinctl::SkinModel skin()
{
    auto model = skinctl::readSkin(skinBytes());
    if (!model) {
        ADD_FAILURE() << "stored skin: " << model.error().message << " at byte " << model.error().offset;
        return {};
    }
    return std::move(*model);
}

} // namespace stored
