// The skin the program carries, read in place from its embedded resource.
#pragma once

#include "skinctl/core/model.h"
#include "skinctl/core/stream.h"

#include <QResource>
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

inline std::span<const std::uint8_t> storedSkinBytes()
{
    static const QResource resource(":/skin/Skin1.skin");
    if (!resource.isValid()) return {};
    return {resource.data(), std::size_t(resource.size())};
}

// Fails the calling test (and returns an empty model) when the stored skin does not read.
inline skinctl::SkinModel storedSkin()
{
    auto skin = skinctl::readSkin(storedSkinBytes());
    if (!skin) {
        ADD_FAILURE() << "stored skin: " << skin.error().message << " at byte " << skin.error().offset;
        return {};
    }
    return std::move(*skin);
}
