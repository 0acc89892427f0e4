// The images the description fuzzer and its seeds pretend to have: the real skin's and the
// fixture's under their own names and sizes, any other plain name as a small image of a
// size taken from the name, and names that start with "missing" as absent files. Their
// pixels are borrowed from one buffer of zeros, so that no run copies them.
#pragma once

#include "skin_fixture.h"
#include "tools/skintool/description.h"

#include <QHash>

#include <array>

inline skinctl::Result<skinctl::Image> fuzzImage(const QString& name)
{
    using namespace skinctl;
    static constexpr std::array<fixture::ImageSize, 2> fixtureSizes{fixture::ImageSize{u"pattern.bmp", 4, 3},
                                                                    fixture::ImageSize{u"sheet.tga", 5, 4}};
    static const std::vector<std::uint8_t> zeros(std::size_t(369) * 255 * 4);
    if (name.startsWith(QLatin1String("missing"))) return Error{"no such file", 0};
    const Text text = name.toStdU16String();
    std::int32_t width = 1 + std::int32_t(qHash(name) % 32), height = 1 + std::int32_t(qHash(name) / 32 % 32);
    for (auto sizes : {fixture::realImageSizes(), std::span<const fixture::ImageSize>(fixtureSizes)})
        for (const auto& s : sizes)
            if (s.name == text) width = s.width, height = s.height;
    Image image{text, width, height, {}};
    image.borrowed = std::span(zeros.data(), std::size_t(width) * std::size_t(height) * 4);
    return image;
}
