// pack's description reader on arbitrary text. It must never crash or throw, and a
// description it accepts must be one that check and dump accept the names of, and that
// describes itself back: formatting the skin read and reading that gives the same skin.
#include "description_images.h"

#include "tools/skintool/image_names.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto skin = skintool::parseDescription(json, fuzzImage);
    if (!skin) {
        if (skin.error().message.empty()) __builtin_trap();
        return 0;
    }
    // pack and check hold image names to one rule.
    if (skintool::imageNamesProblem(*skin)) __builtin_trap();
    const auto again = skintool::parseDescription(skintool::formatDescription(*skin), fuzzImage);
    if (!again || !(*again == *skin)) __builtin_trap();
    return 0;
}
