/*
 * Draws the skin's pictures into a pixel buffer by the way that suits their size. drawPicture
 * takes a sprite at its own size straight from the sheet, slices a very large one directly into
 * the target, and otherwise lets fit copy a buffer obtained from the skin. nineSlice cuts source
 * and target into three columns and three rows and hands each pair of pieces to scalePixels.
 * scalePixels and tile first work out a table of source columns, then go through the clipped
 * target row by row.
 */
#include "picture.h"

#include <algorithm>
#include <cstring>
#include <array>

namespace skinctl::compose {
namespace {

// Splits a length into fixed start, stretched middle and fixed end.
std::array<std::int32_t, 4> cuts(std::int32_t from, std::int32_t length, std::int32_t fixedStart, std::int32_t fixedEnd)
{
    // Fixed ends too long for the length share it in proportion, and the middle becomes empty:
    // ends of 6 and 4 in a length of 5 become 3 and 2. The end is taken as the remainder, so
    // rounding loses no pixel.
    if (fixedStart + fixedEnd > length && fixedStart + fixedEnd > 0) {
        const auto start = std::int32_t(std::int64_t(fixedStart) * length / (fixedStart + fixedEnd));
        fixedStart = start;
        fixedEnd = length - start;
    }
    // For example, from 10 with length 20 and ends 4 and 6, the cuts are 10, 14, 24 and 30.
    return {from, from + fixedStart, from + length - fixedEnd, from + length};
}

bool isNull(const Edges& e) { return e.left == 0 && e.top == 0 && e.right == 0 && e.bottom == 0; }

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division truncates towards zero, so an inexact negative quotient is one too high: -7 / 2
    // gives -3 and is lowered to -4.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Rounds up for negative numerators too.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// The source index (0 .. sourceLength - 1) under the centre of device pixel `d`, for a
// layout span starting at `start` of `length` layout pixels: ((d + 1/2) / scale - start)
// * sourceLength / length, rounded down, and a centre that falls right on the edge between
// two source pixels takes the first, as the Qt painter's scaling does.
struct Axis {
    std::int64_t num, den, start, length, sourceLength;
    std::int32_t at(std::int32_t d) const
    {
        // At scale 3/2 with start 0 and both lengths 10, device pixel 1 has centre 6 in sixths,
        // exactly layout position 1; rounding up and subtracting one gives source pixel 0, the
        // first of the two that meet there.
        const std::int64_t centre = (2 * std::int64_t(d) + 1) * den - 2 * start * num; // in 1 / (2 num) layout pixels
        const std::int64_t i = ceilDiv(centre * sourceLength, 2 * num * length) - 1;
        // Between edges rounded by Scale::device a centre lies after the span's start and no later
        // than its end, so the index is in range already; the clamp holds that for any other `d`.
        return std::int32_t(std::clamp<std::int64_t>(i, 0, sourceLength - 1));
    }
};

} // namespace

void scalePixels(PixelBuffer& target, const Rect& layout, const PixelBuffer& from, const Rect& source, Blend blend)
{
    if (layout.width() <= 0 || layout.height() <= 0 || source.width() <= 0 || source.height() <= 0) return;
    // A source reaching outside its sheet is not trimmed but drops the whole piece, so no read
    // below leaves the sheet.
    if (source.left < 0 || source.top < 0 || source.right > from.width || source.bottom > from.height) return;
    const Scale s = target.scale;
    const Rect device = s.device(layout);
    const Rect c = clippedTo(device, target);
    if (c.width() <= 0 || c.height() <= 0) return;
    // The axes take the whole layout span, not the clipped one, so clipping hides pixels without
    // shifting those that remain.
    const Axis across{s.numerator, s.denominator, layout.left, layout.width(), source.width()};
    const Axis down{s.numerator, s.denominator, layout.top, layout.height(), source.height()};
    // Source column of each target column, worked out once per call.
    std::vector<std::int32_t> columns(std::size_t(c.width()));
    for (std::int32_t x = c.left; x < c.right; ++x) columns[std::size_t(x - c.left)] = source.left + across.at(x);
    // Columns advance evenly, so a total advance of width - 1 means that each step is exactly one:
    // columns 4, 5, 6 span 2 over three pixels.
    const bool straight = columns.back() - columns.front() == c.width() - 1; // one to one
    for (std::int32_t y = c.top; y < c.bottom; ++y) {
        // Read as bytes: a stored sheet may lie at any alignment.
        const std::uint8_t* in = from.row(source.top + down.at(y));
        const auto read = [in](std::int32_t column) {
            Pixel p;
            std::memcpy(&p, in + std::size_t(column) * sizeof p, sizeof p);
            return p;
        };
        Pixel* out = &target.pixels[std::size_t(y - target.top) * std::size_t(target.width)] + (c.left - target.left);
        // Only an unblended row with consecutive columns can be copied in one go; rows may still
        // repeat or be skipped, as `in` is chosen for each.
        if (blend == Blend::Copy && straight)
            std::memcpy(out, in + std::size_t(columns.front()) * sizeof(Pixel), std::size_t(c.width()) * sizeof(Pixel));
        else if (blend == Blend::Copy)
            for (std::size_t i = 0; i < columns.size(); ++i) out[i] = read(columns[i]);
        else
            for (std::size_t i = 0; i < columns.size(); ++i) out[i] = over(read(columns[i]), out[i]);
    }
}

void nineSlice(PixelBuffer& target, const Sprite& sprite, const Rect& layout, Blend blend)
{
    if (!sprite || layout.width() <= 0 || layout.height() <= 0) return;
    const Rect& s = sprite.source;
    const Edges& f = sprite.fixed;
    // The same fixed edges cut the sheet in source pixels and the target in layout pixels, which
    // keeps corners at their size. Neighbouring pieces share a cut, and scalePixels skips a piece
    // whose source or target is empty.
    const auto sx = cuts(s.left, s.width(), f.left, f.right);
    const auto sy = cuts(s.top, s.height(), f.top, f.bottom);
    const auto tx = cuts(layout.left, layout.width(), f.left, f.right);
    const auto ty = cuts(layout.top, layout.height(), f.top, f.bottom);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            scalePixels(target, Rect{tx[col], ty[row], tx[col + 1], ty[row + 1]}, *sprite.image,
                        Rect{sx[col], sy[row], sx[col + 1], sy[row + 1]}, blend);
}

void drawSprite(PixelBuffer& target, const Sprite& sprite, const Rect& layout, Blend blend)
{
    if (!sprite || layout.width() <= 0 || layout.height() <= 0) return;
    const Rect& s = sprite.source;
    if (isNull(sprite.fixed) || (layout.width() == s.width() && layout.height() == s.height()))
        scalePixels(target, layout, *sprite.image, s, blend);
    else
        nineSlice(target, sprite, layout, blend);
}

void drawPicture(PixelBuffer& target, const PreparedSkin& skin, const Picture& picture, const Rect& layout,
                 Blend blend, Tint tint)
{
    const Sprite sprite = skin.sprite(picture, tint);
    if (!sprite || layout.width() <= 0 || layout.height() <= 0) return;
    if (layout.width() == sprite.source.width() && layout.height() == sprite.source.height()) {
        drawSprite(target, sprite, layout, blend);
        return;
    }
    const Rect device = target.scale.device(layout);
    // A piece bigger than the whole buffer is sliced straight into it, clipped, rather than
    // kept at a size nothing shows.
    if (std::int64_t(device.width()) * device.height() > target.picturePixels()) {
        nineSlice(target, sprite, layout, blend);
        return;
    }
    const Size size{layout.width(), layout.height()};
    // A null from sliced means there is no buffer to reuse, and slice supplies one for this draw.
    // The size is in layout pixels, so fit settles the difference to the device rectangle.
    if (const PixelBuffer* image = skin.sliced(picture, tint, size, target.scale))
        fit(target, device, *image, blend);
    else
        fit(target, device, skin.slice(picture, tint, size, target.scale), blend);
}

void fit(PixelBuffer& target, const Rect& device, const PixelBuffer& from, Blend blend)
{
    // An empty buffer would make the last column or row below -1.
    if (from.empty()) return;
    const Rect c = clippedTo(device, target);
    for (std::int32_t y = c.top; y < c.bottom; ++y) {
        // Rounded edges make a width depend on its place: at 3/2, three layout pixels cover 5
        // device pixels from 0 but 4 from 1. A surplus pixel repeats the last one, and a shortfall
        // leaves the end of `from` unused. Pixels come from `from.pixels`, so `from` must own
        // them.
        const Pixel* in = &from.pixels[std::size_t(std::min(y - device.top, from.height - 1)) * std::size_t(from.width)];
        Pixel* out = &target.pixels[std::size_t(y - target.top) * std::size_t(target.width)];
        for (std::int32_t x = c.left; x < c.right; ++x) {
            const Pixel p = in[std::min(x - device.left, from.width - 1)];
            Pixel& o = out[x - target.left];
            o = blend == Blend::Copy ? p : over(p, o);
        }
    }
}

void tile(PixelBuffer& target, const PixelBuffer& tile, const Rect& layout, Blend blend)
{
    if (tile.empty() || layout.width() <= 0 || layout.height() <= 0) return;
    const Scale scale = target.scale;
    const Rect device = scale.device(layout);
    const Rect c = clippedTo(device, target);
    if (c.width() <= 0 || c.height() <= 0) return;
    // One tile's length in layout pixels maps onto the tile's pixels one to one, repeated.
    auto sourceOf = [&](std::int32_t d, std::int32_t origin, std::int32_t extent) {
        // Holds only the scale and origin here; the index is worked out below without Axis::at,
        // whose clamp would stop the repetition.
        const Axis axis{scale.numerator, scale.denominator, origin, 1, 1};
        const std::int64_t centre = (2 * std::int64_t(d) + 1) * axis.den - 2 * axis.start * axis.num;
        // At 3/2 from origin 0 with extent 4, device pixel 7 is centred on layout position 5, so
        // it takes layout pixel 4 and wraps to tile pixel 0. The % operator keeps a negative sign,
        // hence the correction on return.
        const std::int64_t u = (ceilDiv(centre, 2 * axis.num) - 1) % extent;
        return std::int32_t(u < 0 ? u + extent : u);
    };
    std::vector<std::int32_t> columns(std::size_t(c.width()));
    for (std::int32_t x = c.left; x < c.right; ++x) columns[std::size_t(x - c.left)] = sourceOf(x, layout.left, tile.width);
    for (std::int32_t y = c.top; y < c.bottom; ++y) {
        const Pixel* in = &tile.pixels[std::size_t(sourceOf(y, layout.top, tile.height)) * std::size_t(tile.width)];
        Pixel* out = &target.pixels[std::size_t(y - target.top) * std::size_t(target.width)] + (c.left - target.left);
        for (std::size_t i = 0; i < columns.size(); ++i)
            out[i] = blend == Blend::Copy ? in[columns[i]] : over(in[columns[i]], out[i]);
    }
}

} // namespace skinctl::compose
