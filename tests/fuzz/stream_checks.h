// What every stream fuzzer asserts of its input: the reader never misreports, and what it
// accepts round-trips exactly.
#pragma once

#include "skinctl/core/stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

inline void checkStream(const std::uint8_t* data, std::size_t size)
{
    auto read = skinctl::readSkin(std::span(data, size));
    // Reading in place must agree with the copying read, in verdict and in what it reads.
    auto inPlace = skinctl::readSkinInPlace(std::span(data, size));
    if (read.ok() != inPlace.ok() || (read.ok() && !(*read == *inPlace))) __builtin_trap();
    if (!read.ok()) {
        // An error must point into the bytes it was given.
        if (read.error().offset > size || read.error().message.empty()) __builtin_trap();
        return;
    }
    // Whatever the reader accepts, the writer gives back byte for byte, and reading that
    // gives back the same model.
    const std::vector<std::uint8_t> rewritten = skinctl::writeSkin(*read);
    if (!std::equal(rewritten.begin(), rewritten.end(), data, data + size)) __builtin_trap();
    auto reread = skinctl::readSkin(rewritten);
    if (!reread.ok() || !(*reread == *read)) __builtin_trap();
}
