#include "skinctl/core/stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto read = skinctl::readSkin(std::span(data, size));
    // Reading in place must agree with the copying read, in verdict and in what it reads.
    auto inPlace = skinctl::readSkinInPlace(std::span(data, size));
    if (read.ok() != inPlace.ok() || (read.ok() && !(*read == *inPlace))) __builtin_trap();
    if (!read.ok()) {
        // An error must point into the bytes it was given.
        if (read.error().offset > size || read.error().message.empty()) __builtin_trap();
        return 0;
    }
    // Whatever the reader accepts, the writer gives back byte for byte.
    const std::vector<std::uint8_t> rewritten = skinctl::writeSkin(*read);
    if (!std::equal(rewritten.begin(), rewritten.end(), data, data + size)) __builtin_trap();
    return 0;
}
