// Reading and writing the skin's picture files: 32-bit BMP with alpha, 24-bit BMP and
// uncompressed true-colour TGA. Plain C++, no Qt, so the program and the Qt-free tools both use it.
//
// Readers trust nothing: every size in a header is checked against the bytes present
// before anything is allocated or read. On failure they return no bitmap and, when
// `error` is given, a one-line reason.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace imagefiles {

// Pixels top row first, four bytes each in the order blue, green, red, alpha.
struct Bitmap {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> bgra;
    friend bool operator==(const Bitmap&, const Bitmap&) = default;
};

// True when the sizes are positive and bgra holds exactly width x height x 4 bytes. Inline,
// so that the codecs do not bring the file input and output of image_files.cpp (and with
// them the C++ streams) into a program that decodes from memory alone.
inline bool isWellFormed(const Bitmap& bitmap)
{
    return bitmap.width > 0 && bitmap.height > 0
        && std::uint64_t(bitmap.width) * std::uint64_t(bitmap.height) * 4 == bitmap.bgra.size();
}

// 32-bit (BI_RGB, whose fourth byte is taken as alpha, or BI_BITFIELDS / BI_ALPHABITFIELDS
// masks) and 24-bit BI_RGB (alpha 255); bottom-up or top-down rows.
std::optional<Bitmap> readBmp(std::span<const std::uint8_t> file, std::string* error);

// Image type 2 (uncompressed true colour), 32-bit (fourth byte alpha) or 24-bit (alpha 255),
// any origin corner.
std::optional<Bitmap> readTga(std::span<const std::uint8_t> file, std::string* error);

// Chooses the reader by the file name's extension (.bmp or .tga, any case).
std::optional<Bitmap> readImageFile(const std::string& path, std::string* error);

// BITMAPV4HEADER, BI_BITFIELDS with B, G, R, A masks, bottom-up rows.
// An empty result means the bitmap is not well formed.
std::vector<std::uint8_t> writeBmp32(const Bitmap&);

// BITMAPINFOHEADER, BI_RGB, 24 bits, bottom-up rows padded to four bytes; alpha is dropped.
std::vector<std::uint8_t> writeBmp24(const Bitmap&);

// Type 2, 32 bits with 8 alpha bits, origin at the top left (descriptor 0x28), no id field.
std::vector<std::uint8_t> writeTga32(const Bitmap&);

// The headers of the files writeBmp32 and writeTga32 write: such a file is its header and
// then the rows of 4-byte pixels as the bitmap holds them, unpadded, bottom row first for
// BMP and top row first for TGA. So a large image can be written without a copy. Empty
// when the format cannot hold an image of that size.
std::vector<std::uint8_t> bmp32Header(std::int32_t width, std::int32_t height);
std::vector<std::uint8_t> tga32Header(std::int32_t width, std::int32_t height);

// By extension: .bmp as writeBmp32, .tga as writeTga32.
bool writeImageFile(const std::string& path, const Bitmap&, std::string* error);

} // namespace imagefiles
