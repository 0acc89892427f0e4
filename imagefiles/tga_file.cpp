// TGA: an 18-byte header, an optional id field and colour map, then the pixels.
#include "imagefiles/image_files.h"
#include "imagefiles/little_endian.h"

namespace imagefiles {
namespace {

using detail::putU16;
using detail::u16At;

constexpr std::size_t headerSize = 18;
constexpr std::uint8_t trueColour = 2;
// Descriptor bits for the corner where the stored pixels start. With both clear that is the bottom
// left.
constexpr std::uint8_t rightToLeftBit = 0x10, topToBottomBit = 0x20;

// The BMP codec has a helper with the same signature; the unnamed namespace keeps the two from
// clashing when linked.
std::optional<Bitmap> fail(std::string* error, const char* message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

} // namespace

std::optional<Bitmap> readTga(std::span<const std::uint8_t> file, std::string* error)
{
    // The 18 bytes cover all the fixed offsets read below, which u16At does not check itself.
    if (file.size() < headerSize)
        return fail(error, "TGA: file shorter than its header");
    const std::uint8_t idLength = file[0];
    const std::uint8_t colourMapType = file[1];
    const std::uint8_t imageType = file[2];
    const std::uint16_t colourMapLength = u16At(file, 5);
    const std::uint8_t colourMapEntryBits = file[7];
    const std::uint16_t width = u16At(file, 12);
    const std::uint16_t height = u16At(file, 14);
    const std::uint8_t bitsPerPixel = file[16];
    const std::uint8_t descriptor = file[17];
    if (imageType != trueColour)
        return fail(error, "TGA: only uncompressed true-colour images (type 2) are read");
    if (colourMapType > 1)
        return fail(error, "TGA: unknown colour map type");
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return fail(error, "TGA: only 24 and 32 bits per pixel are read");
    if (width == 0 || height == 0)
        return fail(error, "TGA: width or height is zero");

    // A true-colour image may still carry a colour map; it is skipped.
    const std::size_t colourMapBytes
        = colourMapType == 1 ? std::size_t(colourMapLength) * ((colourMapEntryBits + 7) / 8) : 0;
    // The id field and the colour map lie between header and pixels. Entry bits are rounded up to
    // whole bytes: 256 entries of 15 bits take 256 * 2 = 512 bytes, so with an id of 10 bytes the
    // pixels start at 18 + 10 + 512 = 540.
    const std::size_t pixelStart = headerSize + idLength + colourMapBytes;
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    // The cast comes first because two 16-bit sizes would otherwise be multiplied as int, which
    // 65535 * 65535 overflows.
    const std::size_t pixelBytes = std::size_t(width) * height * bytesPerPixel;
    // The start is tested before it is subtracted, so the difference cannot wrap. The resize below
    // then stays within 4/3 of the file's size.
    if (pixelStart > file.size() || pixelBytes > file.size() - pixelStart)
        return fail(error, "TGA: pixel data cut short");

    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bgra.resize(std::size_t(width) * height * 4);
    const bool topDown = descriptor & topToBottomBit;
    const bool rightToLeft = descriptor & rightToLeftBit;
    const std::uint8_t* in = file.data() + pixelStart;
    // The input pointer only moves forward; the origin bits decide where each pixel lands. In a 4
    // x 3 image with both bits clear the first stored pixel goes to x = 0, y = 2; with rightToLeft
    // set it goes to x = 3.
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t y = topDown ? row : height - 1 - row;
        for (std::size_t column = 0; column < width; ++column, in += bytesPerPixel) {
            const std::size_t x = rightToLeft ? width - 1 - column : column;
            std::uint8_t* out = bitmap.bgra.data() + (y * width + x) * 4;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = bytesPerPixel == 4 ? in[3] : 255;
        }
    }
    return bitmap;
}

std::vector<std::uint8_t> tga32Header(std::int32_t width, std::int32_t height)
{
    // Both sizes are stored in 16-bit fields, and putU16 would silently cut 65536 to 0.
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff)
        return {};
    std::vector<std::uint8_t> out;
    out.push_back(0); // no id field
    out.push_back(0); // no colour map
    out.push_back(trueColour);
    out.insert(out.end(), 5, 0); // colour map: first entry, length, entry size
    putU16(out, 0);               // x origin
    putU16(out, 0);               // y origin
    putU16(out, std::uint32_t(width));
    putU16(out, std::uint32_t(height));
    out.push_back(32);
    out.push_back(topToBottomBit | 8); // top-left origin, 8 alpha bits
    return out;
}

// The header declares a top-left origin and 32-bit pixels, which is how Bitmap already holds them,
// so the whole pixel buffer is appended in one piece without reordering or padding.
std::vector<std::uint8_t> writeTga32(const Bitmap& bitmap)
{
    if (!isWellFormed(bitmap))
        return {};
    std::vector<std::uint8_t> out = tga32Header(bitmap.width, bitmap.height);
    if (out.empty())
        return {};
    out.reserve(headerSize + bitmap.bgra.size());
    out.insert(out.end(), bitmap.bgra.begin(), bitmap.bgra.end());
    return out;
}

} // namespace imagefiles
