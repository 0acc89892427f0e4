/*
 * Holds the scale arithmetic and the basic pixel operations that drawing is built on.
 * Scale::device turns layout edges into device edges and Scale::layout goes back the other way,
 * both through floorDiv so that negative coordinates round in the same direction. PixelBuffer
 * either owns its pixels or points at stored bytes, and fillPixels writes only to the first kind,
 * one pixel at a time through over when blending.
 */
#include "pixel_buffer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace skinctl::compose {
namespace {

// Rounds down for negative numerators too.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// x * a / 255, rounded to nearest (exact for all 8-bit x and a).
constexpr std::uint32_t mul255(std::uint32_t x, std::uint32_t a)
{
    // Adding t / 256 lets a shift stand in for the division by 255: 200 * 128 = 25600 gives 25828
    // >> 8 = 100.
    const std::uint32_t t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

Rect clipped(const Rect& r, const PixelBuffer& b)
{
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, b.width), std::min(r.bottom, b.height)};
}

} // namespace

Scale Scale::fromRatio(double ratio)
{
    // Written as a negation so that NaN is refused too; ratios above 64 also give 1/1.
    if (!(ratio > 0) || ratio > 64) return {};
    constexpr std::int32_t den = 480;
    // 1.25 becomes 600/480, reduced by 120 to 5/4. A tiny ratio can round to 0, which the return
    // turns into 1/1.
    const auto num = std::int32_t(std::lround(ratio * den));
    const std::int32_t g = std::gcd(num, den);
    return num > 0 ? Scale{num / g, den / g} : Scale{};
}

std::int32_t Scale::device(std::int32_t layout) const
{
    if (denominator <= 0 || numerator <= 0) return layout;
    // Floor of layout * scale + 1/2, doubled to stay in integers: 3 at 5/4 is 34 / 8, so 4.
    return std::int32_t(floorDiv(2 * std::int64_t(layout) * numerator + denominator, 2 * std::int64_t(denominator)));
}

std::int32_t Scale::layout(std::int32_t device) const
{
    if (denominator <= 0 || numerator <= 0) return device;
    // The largest L with device(L) <= d: L < (2d + 1) den / (2 num).
    const std::int64_t a = (2 * std::int64_t(device) + 1) * denominator, b = 2 * std::int64_t(numerator);
    // The bound is strict, hence rounding up and subtracting one: at 5/4, device pixel 2 gives 20
    // / 10 = 2 and so layout pixel 1, as pixel 2 starts at device 3.
    return std::int32_t(-floorDiv(-a, b) - 1);
}

Rect Scale::device(const Rect& r) const { return Rect{device(r.left), device(r.top), device(r.right), device(r.bottom)}; }

Size Scale::device(Size s) const { return Size{device(s.width), device(s.height)}; }

Pixel premultiplied(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
    if (a == 255) return pixel(r, g, b, a);
    return pixel(std::uint8_t(mul255(r, a)), std::uint8_t(mul255(g, a)), std::uint8_t(mul255(b, a)), a);
}

Pixel over(Pixel s, Pixel d)
{
    const std::uint32_t sa = alphaOf(s);
    if (sa == 255) return s;
    if (sa == 0 && s == 0) return d;
    // Needs premultiplied input: a source channel is then at most its alpha and the kept part at
    // most 255 - alpha, so no sum carries into the next channel.
    const std::uint32_t keep = 255 - sa;
    auto channel = [&](int shift) {
        return (((s >> shift) & 0xff) + mul255((d >> shift) & 0xff, keep)) << shift;
    };
    return channel(0) | channel(8) | channel(16) | channel(24);
}

PixelBuffer PixelBuffer::sized(std::int32_t width, std::int32_t height, Scale scale, Pixel fill)
{
    PixelBuffer b;
    b.width = std::max(width, 0);
    b.height = std::max(height, 0);
    b.scale = scale;
    b.pixels.assign(std::size_t(b.width) * std::size_t(b.height), fill);
    return b;
}

PixelBuffer PixelBuffer::inPlace(const std::uint8_t* bytes, std::int32_t width, std::int32_t height)
{
    PixelBuffer b;
    b.width = std::max(width, 0);
    b.height = std::max(height, 0);
    // `pixels` stays empty, so reading must go through row, bytes or the const at.
    b.stored = bytes;
    return b;
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b)
{
    const auto count = [](const PixelBuffer& p) {
        return p.stored ? std::size_t(p.width) * std::size_t(p.height) : p.pixels.size();
    };
    // Owned and stored buffers with the same bytes are equal; the zero count keeps memcmp from
    // null pointers.
    return a.width == b.width && a.height == b.height && a.scale == b.scale && count(a) == count(b)
           && (count(a) == 0 || std::memcmp(a.bytes(), b.bytes(), count(a) * sizeof(Pixel)) == 0);
}

PixelBuffer PixelBuffer::forLayout(Size layout, Scale scale)
{
    const Size d = scale.device(layout);
    return sized(d.width, d.height, scale);
}

void fillPixels(PixelBuffer& target, const Rect& to, Pixel colour, Blend blend)
{
    // A rectangle wholly outside ends up with its edges crossed, and the loops do not run.
    const Rect c = clipped(to, target);
    for (std::int32_t y = c.top; y < c.bottom; ++y)
        for (std::int32_t x = c.left; x < c.right; ++x)
            target.at(x, y) = blend == Blend::Copy ? colour : over(colour, target.at(x, y));
}

} // namespace skinctl::compose
