// Premultiplied BGRA pixels at a device scale, and the integer arithmetic that maps the
// skin's layout pixels onto device pixels. No floating point anywhere, so every build
// (x86-64, i686 with its x87 unit) composes the very same bytes.
#pragma once

#include "skinctl/core/element_queries.h"
#include "skinctl/core/model.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace skinctl::compose {

// Device pixels per layout pixel, as a fraction: 1/1, 5/4, 3/2, 2/1, or dpi/96 on Windows.
struct Scale {
    std::int32_t numerator = 1, denominator = 1;

    // The nearest fraction in 480ths (exact for every quarter and twelfth); 1/1 for ratios <= 0.
    static Scale fromRatio(double ratio);
    static Scale fromDpi(std::int32_t dpi) { return dpi > 0 ? Scale{dpi, 96} : Scale{}; }
    // A layout coordinate in device pixels, rounded half up. Adjacent pieces share these
    // edges, so nothing between them is left out or drawn twice at any scale.
    std::int32_t device(std::int32_t layout) const;
    Rect device(const Rect& layout) const;
    Size device(Size layout) const;
    // The layout pixel a device pixel lies in (rounded down), for pointer positions.
    std::int32_t layout(std::int32_t device) const;
    bool isOne() const { return numerator == denominator; }
    friend bool operator==(Scale a, Scale b)
    {
        return std::int64_t(a.numerator) * b.denominator == std::int64_t(b.numerator) * a.denominator;
    }
};

// One pixel: blue in the lowest byte, then green, red, alpha (the bytes B, G, R, A in
// memory on the little-endian machines we build for), colour premultiplied by alpha.
using Pixel = std::uint32_t;
constexpr std::uint8_t alphaOf(Pixel p) { return std::uint8_t(p >> 24); }
constexpr std::uint8_t redOf(Pixel p) { return std::uint8_t(p >> 16); }
constexpr std::uint8_t greenOf(Pixel p) { return std::uint8_t(p >> 8); }
constexpr std::uint8_t blueOf(Pixel p) { return std::uint8_t(p); }
constexpr Pixel pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return Pixel(a) << 24 | Pixel(r) << 16 | Pixel(g) << 8 | b;
}
// A stored B, G, R, A pixel premultiplied, each channel rounded to nearest.
Pixel premultiplied(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a);
// Premultiplied source over destination, channels rounded to nearest.
Pixel over(Pixel source, Pixel destination);

// Rows top first, no padding: stride() is width * 4 bytes. `scale` is the device scale the
// buffer was composed at; its layout size is its pixel size divided by it.
struct PixelBuffer {
    std::int32_t width = 0, height = 0;
    Scale scale;
    std::vector<Pixel> pixels;
    // Or pixels read where they are stored, at any alignment, for a stored image that needs
    // no preparing: `pixels` is empty then, and the buffer is only read.
    const std::uint8_t* stored = nullptr;

    // A buffer of that device size, every pixel `fill`.
    static PixelBuffer sized(std::int32_t width, std::int32_t height, Scale scale, Pixel fill = 0);
    // A buffer big enough for a layout size at a scale, transparent.
    static PixelBuffer forLayout(Size layout, Scale scale);
    // `width` x `height` pixels read in place from `bytes`, which must outlive the buffer.
    static PixelBuffer inPlace(const std::uint8_t* bytes, std::int32_t width, std::int32_t height);
    bool empty() const { return width <= 0 || height <= 0; }
    std::int32_t stride() const { return width * 4; }
    // One row's bytes, owned or stored alike.
    const std::uint8_t* row(std::int32_t y) const { return bytes() + std::size_t(y) * std::size_t(stride()); }
    Pixel at(std::int32_t x, std::int32_t y) const
    {
        if (!stored) return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        Pixel p;
        std::memcpy(&p, row(y) + std::size_t(x) * 4, sizeof p);
        return p;
    }
    Pixel& at(std::int32_t x, std::int32_t y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(pixels.data()); }
    const std::uint8_t* bytes() const { return stored ? stored : reinterpret_cast<const std::uint8_t*>(pixels.data()); }
    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b);
};

using skinctl::Blend;

// Sets, or blends over, every pixel of a device rectangle (clipped) with one colour.
void fillPixels(PixelBuffer& target, const Rect& to, Pixel colour, Blend blend);

} // namespace skinctl::compose
