// BMP: 14-byte file header, then an info header of 40 (INFO), 52/56 (INFO with masks),
// 108 (V4) or 124 (V5) bytes, then the rows.
#include "imagefiles/image_files.h"
#include "imagefiles/little_endian.h"

#include <array>
#include <bit>
#include <limits>

namespace imagefiles {
namespace {

using detail::putU16;
using detail::putU32;
using detail::u16At;
using detail::u32At;

// The info header follows these 14 bytes, so its field at offset n is read at 14 + n: the width,
// at 4, is found at 18.
constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t v4HeaderSize = 108;
constexpr std::uint32_t biRgb = 0, biBitfields = 3, biAlphaBitfields = 6;
constexpr std::uint32_t pixelsPerMetre = 3780; // 96 dots per inch

// Returns the empty result itself, so a check can report and leave in one statement. A null error
// drops the message.
std::optional<Bitmap> fail(std::string* error, const char* message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

// One channel of a BI_BITFIELDS pixel: a contiguous mask of 1 to 8 bits, or none.
struct Channel {
    // A mask of 0 means the pixel has no such channel; shift and bits then stay 0.
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Shifts the mask down by its trailing zeros and compares it with a solid run of as many ones
    // as it has set bits. 0x00ff0000 has shift 16 and 8 bits and comes down to 0xff, so it passes.
    // 0x0000f0f0 also has 8 bits, but comes down to 0xf0f and is refused.
    static std::optional<Channel> from(std::uint32_t mask)
    {
        Channel c;
        c.mask = mask;
        // Has to come before the shift: countr_zero gives 32 for zero, and shifting a 32-bit value
        // by 32 is undefined.
        if (mask == 0)
            return c;
        c.shift = std::countr_zero(mask);
        c.bits = std::popcount(mask);
        // The bit count is tested first, because a mask of 32 ones would make 1u << c.bits
        // undefined.
        if (c.bits > 8 || (mask >> c.shift) != (1u << c.bits) - 1)
            return std::nullopt;
        return c;
    }

    // Stretches the channel to 0..255, rounding to nearest. With 5 bits max is 31, and a value of
    // 16 gives (16 * 255 + 15) / 31 = 132. An 8-bit channel comes out unchanged. A channel without
    // a mask yields absent, which readBmp sets to 0 for colours and 255 for alpha.
    std::uint8_t extract(std::uint32_t pixel, std::uint8_t absent) const
    {
        if (mask == 0)
            return absent;
        const std::uint32_t v = (pixel & mask) >> shift;
        const std::uint32_t max = (1u << bits) - 1;
        return std::uint8_t((v * 255 + max / 2) / max);
    }
};

// Bytes in one row, rounded up to a multiple of four. Five pixels of 24 bits are 120 bits, (120 +
// 31) / 32 = 4 words, so 16 bytes for 15 bytes of pixels. The product is taken in 64 bits so that
// a wide image cannot wrap.
std::size_t rowStride(std::uint32_t width, std::uint32_t bitsPerPixel)
{
    return std::size_t((std::uint64_t(width) * bitsPerPixel + 31) / 32 * 4);
}

// The file and info headers, with the masks when 32-bit; empty when the file would not fit
// the format's 32-bit size.
std::vector<std::uint8_t> bmpHeader(std::int32_t width, std::int32_t height, bool withAlpha)
{
    if (width <= 0 || height <= 0)
        return {};
    const std::uint32_t bitsPerPixel = withAlpha ? 32 : 24;
    const std::uint32_t headerSize = withAlpha ? v4HeaderSize : infoHeaderSize;
    const std::size_t stride = rowStride(std::uint32_t(width), bitsPerPixel);
    // Kept in 64 bits so that an image too large for the format reaches the limit test with its
    // true size and does not wrap to a small one.
    const std::uint64_t pixelBytes = std::uint64_t(stride) * std::uint32_t(height);
    const std::uint64_t fileSize = fileHeaderSize + headerSize + pixelBytes;
    if (fileSize > std::numeric_limits<std::uint32_t>::max())
        return {};

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    putU32(out, std::uint32_t(fileSize));
    putU32(out, 0); // reserved
    // Where the pixels begin: 14 + 108 = 122 with alpha, 14 + 40 = 54 without.
    putU32(out, fileHeaderSize + headerSize);

    putU32(out, headerSize);
    putU32(out, std::uint32_t(width));
    putU32(out, std::uint32_t(height)); // positive: bottom-up
    putU16(out, 1);                     // planes
    putU16(out, bitsPerPixel);
    putU32(out, withAlpha ? biBitfields : biRgb);
    putU32(out, std::uint32_t(pixelBytes));
    putU32(out, pixelsPerMetre);
    putU32(out, pixelsPerMetre);
    putU32(out, 0); // colours used
    putU32(out, 0); // important colours
    // These fields fill the V4 header to its declared size: 40 bytes so far, 16 of masks, 4 of
    // colour space and 48 zeros make 108.
    if (withAlpha) {
        putU32(out, 0x00ff0000); // red
        putU32(out, 0x0000ff00); // green
        putU32(out, 0x000000ff); // blue
        putU32(out, 0xff000000); // alpha
        putU32(out, 0x73524742); // 'sRGB' colour space
        out.insert(out.end(), 36 + 12, 0); // endpoints and gamma, unused with sRGB
    }
    return out;
}

// Writes the rows last to first, because the positive height in the header declares them
// bottom-up. An empty result means the bitmap was refused, either as malformed or as too large for
// the header.
std::vector<std::uint8_t> writeBmp(const Bitmap& bitmap, bool withAlpha)
{
    if (!isWellFormed(bitmap))
        return {};
    std::vector<std::uint8_t> out = bmpHeader(bitmap.width, bitmap.height, withAlpha);
    if (out.empty())
        return {};
    const std::size_t stride = rowStride(std::uint32_t(bitmap.width), withAlpha ? 32 : 24);
    out.reserve(out.size() + stride * std::size_t(bitmap.height));

    const std::size_t width = std::size_t(bitmap.width);
    for (std::int32_t y = bitmap.height - 1; y >= 0; --y) {
        const std::uint8_t* row = bitmap.bgra.data() + std::size_t(y) * width * 4;
        const std::size_t rowStart = out.size();
        if (withAlpha) {
            out.insert(out.end(), row, row + width * 4);
        } else {
            for (std::size_t x = 0; x < width; ++x)
                out.insert(out.end(), row + x * 4, row + x * 4 + 3);
        }
        // Pads the row to the stride the header's sizes were computed with. A 24-bit row of five
        // pixels gets one zero byte; a 32-bit row is already a multiple of four and gets none.
        out.resize(rowStart + stride, 0);
    }
    return out;
}

} // namespace

std::optional<Bitmap> readBmp(std::span<const std::uint8_t> file, std::string* error)
{
    // u16At and u32At do not check their offsets. These 54 bytes cover every fixed field read
    // below, the last of which ends at byte 34.
    if (file.size() < fileHeaderSize + infoHeaderSize)
        return fail(error, "BMP: file shorter than its headers");
    if (file[0] != 'B' || file[1] != 'M')
        return fail(error, "BMP: missing 'BM' signature");
    const std::uint32_t pixelOffset = u32At(file, 10);
    const std::uint32_t headerSize = u32At(file, 14);
    // The subtraction cannot wrap, since the file is known to hold at least 54 bytes.
    if (headerSize < infoHeaderSize || headerSize > file.size() - fileHeaderSize)
        return fail(error, "BMP: info header size out of range");

    const auto rawWidth = std::int32_t(u32At(file, 18));
    const auto rawHeight = std::int32_t(u32At(file, 22));
    const std::uint16_t planes = u16At(file, 26);
    const std::uint16_t bitsPerPixel = u16At(file, 28);
    const std::uint32_t compression = u32At(file, 30);
    if (planes != 1)
        return fail(error, "BMP: plane count is not 1");
    // A negative height marks top-down rows. The smallest 32-bit value is refused because it has
    // no positive counterpart, so negating it further down would overflow.
    if (rawWidth <= 0 || rawHeight == 0 || rawHeight == std::numeric_limits<std::int32_t>::min())
        return fail(error, "BMP: width or height out of range");
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return fail(error, "BMP: only 24 and 32 bits per pixel are read");

    // Default 32-bit layout: B, G, R, then alpha in the fourth byte.
    std::array<std::uint32_t, 4> masks{0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000};
    if (compression == biBitfields || compression == biAlphaBitfields) {
        if (bitsPerPixel != 32)
            return fail(error, "BMP: bit-field masks need 32 bits per pixel");
        // Masks live inside a V4/V5 header, or right after a 40-byte one.
        const std::size_t maskCount = compression == biAlphaBitfields || headerSize >= 56 ? 4 : 3;
        // One offset serves both layouts: a longer header has its masks after its first 40 bytes,
        // just where they follow a 40-byte header.
        const std::size_t maskStart = fileHeaderSize + infoHeaderSize;
        if (maskStart + maskCount * 4 > file.size())
            return fail(error, "BMP: bit-field masks cut short");
        for (std::size_t i = 0; i < maskCount; ++i)
            masks[i] = u32At(file, maskStart + i * 4);
        // Without an alpha mask the default one must go, or the unused fourth byte would be read
        // as alpha; with 0 the pixels come out opaque.
        if (maskCount == 3)
            masks[3] = 0;
    } else if (compression != biRgb) {
        return fail(error, "BMP: compressed pixel data is not read");
    }
    std::array<Channel, 4> channels; // red, green, blue, alpha
    for (std::size_t i = 0; i < 4; ++i) {
        const auto channel = Channel::from(masks[i]);
        if (!channel)
            return fail(error, "BMP: bit-field mask is not 1 to 8 contiguous bits");
        channels[i] = *channel;
    }

    const bool topDown = rawHeight < 0;
    const auto width = std::uint32_t(rawWidth);
    const auto height = std::uint32_t(topDown ? -rawHeight : rawHeight);
    const std::size_t stride = rowStride(width, bitsPerPixel);
    // Fits in 64 bits even at the limits: the stride stays below 2^33 and the height below 2^31.
    const std::uint64_t pixelBytes = std::uint64_t(stride) * height;
    // The offset is compared with the file size before it is subtracted from it, so the difference
    // cannot wrap. Passing this test also bounds the allocation below to 4/3 of the file's size,
    // reached with 24-bit pixels.
    if (pixelOffset < fileHeaderSize + headerSize || pixelOffset > file.size()
        || pixelBytes > file.size() - pixelOffset)
        return fail(error, "BMP: pixel data lies outside the file");

    Bitmap bitmap;
    bitmap.width = rawWidth;
    bitmap.height = std::int32_t(height);
    bitmap.bgra.resize(std::size_t(width) * height * 4);
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
        // The bitmap is filled from the top, so a bottom-up file is read from its last row: with
        // height 3, y = 0 takes source row 2.
        const std::uint32_t sourceRow = topDown ? y : height - 1 - y;
        const std::uint8_t* in = file.data() + pixelOffset + std::size_t(sourceRow) * stride;
        std::uint8_t* out = bitmap.bgra.data() + std::size_t(y) * width * 4;
        for (std::uint32_t x = 0; x < width; ++x, in += bytesPerPixel, out += 4) {
            if (bytesPerPixel == 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            } else {
                // The fourth byte is widened to unsigned first, because as an int a value of 128
                // or more would be shifted into the sign bit.
                const std::uint32_t pixel = in[0] | in[1] << 8 | in[2] << 16 | std::uint32_t(in[3]) << 24;
                out[0] = channels[2].extract(pixel, 0);
                out[1] = channels[1].extract(pixel, 0);
                out[2] = channels[0].extract(pixel, 0);
                out[3] = channels[3].extract(pixel, 255);
            }
        }
    }
    return bitmap;
}

std::vector<std::uint8_t> writeBmp32(const Bitmap& bitmap) { return writeBmp(bitmap, true); }

std::vector<std::uint8_t> bmp32Header(std::int32_t width, std::int32_t height)
{
    return bmpHeader(width, height, true);
}

std::vector<std::uint8_t> writeBmp24(const Bitmap& bitmap) { return writeBmp(bitmap, false); }

} // namespace imagefiles
