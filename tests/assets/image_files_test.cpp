/*
 * Checks the BMP and TGA readers and writers against one small generated bitmap, held in memory as
 * four bytes per pixel with the top row first. The tests write it and read it back, compare header
 * bytes at fixed offsets, or patch a written file by hand to get another layout. Damaged copies of
 * good files must be refused with a reason. The last tests go through real files in the test's
 * temporary directory.
 */
#include "imagefiles/image_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using imagefiles::Bitmap;
using Bytes = std::vector<std::uint8_t>;

// An odd width makes 24-bit rows need padding; distinct bytes catch swapped channels or rows.
Bitmap sample(std::int32_t width = 5, std::int32_t height = 3)
{
    Bitmap b{width, height, {}};
    // Seven shares no factor with 256, so the first 256 bytes all differ even though the values
    // wrap: byte 36 is 255 and byte 37 is 6.
    for (std::int32_t i = 0; i < width * height * 4; ++i)
        b.bgra.push_back(std::uint8_t(i * 7 + 3));
    return b;
}

// Takes the bitmap by value, so the caller's copy keeps its alpha; bytes 3, 7, 11 and so on are
// the alpha bytes.
Bitmap opaque(Bitmap b)
{
    for (std::size_t i = 3; i < b.bgra.size(); i += 4)
        b.bgra[i] = 255;
    return b;
}

// Stores v low byte first: putU32(f, 14, 12) leaves 0c 00 00 00 at offsets 14 to 17. It overwrites
// in place and never grows the file, so at + 4 must not exceed the size.
void putU32(Bytes& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = std::uint8_t(v >> (8 * i));
}

TEST(ImageFiles, RoundTripsKeepEveryByte)
{
    const Bitmap b = sample();
    EXPECT_EQ(imagefiles::readBmp(imagefiles::writeBmp32(b), nullptr), b);
    EXPECT_EQ(imagefiles::readTga(imagefiles::writeTga32(b), nullptr), b);
    // 24-bit keeps colour and reads back opaque.
    EXPECT_EQ(imagefiles::readBmp(imagefiles::writeBmp24(b), nullptr), opaque(b));
}

TEST(ImageFiles, WritersUseTheDocumentedHeaders)
{
    const Bitmap b = sample();
    const Bytes bmp32 = imagefiles::writeBmp32(b);
    EXPECT_EQ(bmp32[14], 108);                       // BITMAPV4HEADER
    EXPECT_EQ(bmp32[28], 32);                        // bits per pixel
    EXPECT_EQ(bmp32[30], 3);                         // BI_BITFIELDS
    EXPECT_EQ(bmp32.size(), 14u + 108 + 5 * 3 * 4);
    // Bottom-up: the first stored row is the image's last.
    EXPECT_EQ(0, std::memcmp(&bmp32[122], &b.bgra[2 * 5 * 4], 5 * 4));

    const Bytes bmp24 = imagefiles::writeBmp24(b);
    EXPECT_EQ(bmp24[14], 40);
    EXPECT_EQ(bmp24[28], 24);
    EXPECT_EQ(bmp24[30], 0);                         // BI_RGB
    EXPECT_EQ(bmp24.size(), 14u + 40 + 3 * 16);      // 15-byte rows padded to 16

    const Bytes tga = imagefiles::writeTga32(b);
    EXPECT_EQ(tga[2], 2);
    EXPECT_EQ(tga[16], 32);
    EXPECT_EQ(tga[17], 0x28);                        // top-left origin, 8 alpha bits
    EXPECT_EQ(tga.size(), 18u + b.bgra.size());
}

TEST(ImageFiles, OtherRowOrdersReadTopRowFirst)
{
    const Bitmap b = sample();

    // Top-down BMP: negative height, rows in image order.
    Bytes bmp = imagefiles::writeBmp32(b);
    // Offset 22 is the height field, and -3 is stored there as 0xfffffffd.
    putU32(bmp, 22, std::uint32_t(-3));
    // The pixels start at 122, after 14 + 108 header bytes. The writer left them bottom-up, so
    // they are rewritten to agree with the new sign.
    std::copy(b.bgra.begin(), b.bgra.end(), bmp.begin() + 122);
    EXPECT_EQ(imagefiles::readBmp(bmp, nullptr), b);

    // Bottom-left TGA origin: last row stored first.
    Bytes tga = imagefiles::writeTga32(b);
    // Clearing 0x20 moves the origin to the bottom, while the low bits still declare 8 alpha bits.
    tga[17] = 0x08;
    // A row is 20 bytes: y = 0 copies image row 2, bytes 40 to 59, to file offset 18.
    for (int y = 0; y < 3; ++y)
        std::copy_n(b.bgra.begin() + (2 - y) * 20, 20, tga.begin() + 18 + y * 20);
    EXPECT_EQ(imagefiles::readTga(tga, nullptr), b);

    // 24-bit TGA reads back opaque.
    Bytes tga24(18, 0);
    // Type 2 is uncompressed true colour. The descriptor at 17 stays zero, and its row order makes
    // no difference to a single row.
    tga24[2] = 2;
    tga24[12] = 1;
    tga24[14] = 1;
    tga24[16] = 24;
    tga24.insert(tga24.end(), {10, 20, 30});
    EXPECT_EQ(imagefiles::readTga(tga24, nullptr), (Bitmap{1, 1, {10, 20, 30, 255}}));
}

TEST(ImageFiles, BadFilesAreRejectedWithAReason)
{
    const Bytes bmp = imagefiles::writeBmp32(sample());
    const Bytes tga = imagefiles::writeTga32(sample());
    struct Case {
        const char* what;
        const Bytes& base;
        // Edits a copy in place, so no case depends on another or on the order they run in.
        std::function<void(Bytes&)> damage;
        bool isBmp;
    };
    // In the BMP, offset 10 holds the pixel start, 14 the info header size, 18 and 22 the width
    // and height, 30 the compression and 54 the red mask. The TGA is 18 + 60 = 78 bytes, too short
    // for a 255-byte id or a colour map of 65535 entries. A height of 0x80000000 has no positive
    // 32-bit counterpart, so it cannot simply be negated.
    const Case cases[] = {
        {"empty bmp", bmp, [](Bytes& f) { f.clear(); }, true},
        {"bmp cut inside the info header", bmp, [](Bytes& f) { f.resize(40); }, true},
        {"bmp cut inside the pixels", bmp, [](Bytes& f) { f.pop_back(); }, true},
        {"bmp wrong signature", bmp, [](Bytes& f) { f[0] = 'X'; }, true},
        {"bmp info header larger than the file", bmp, [](Bytes& f) { putU32(f, 14, 0x7fffffff); }, true},
        {"bmp info header too small", bmp, [](Bytes& f) { putU32(f, 14, 12); }, true},
        {"bmp huge width", bmp, [](Bytes& f) { putU32(f, 18, 0x7fffffff); }, true},
        {"bmp huge height", bmp, [](Bytes& f) { putU32(f, 22, 0x7fffffff); }, true},
        {"bmp most negative height", bmp, [](Bytes& f) { putU32(f, 22, 0x80000000); }, true},
        {"bmp zero width", bmp, [](Bytes& f) { putU32(f, 18, 0); }, true},
        {"bmp pixel offset past the end", bmp, [](Bytes& f) { putU32(f, 10, 0xffffff00); }, true},
        {"bmp pixel offset inside the header", bmp, [](Bytes& f) { putU32(f, 10, 20); }, true},
        {"bmp 8 bits per pixel", bmp, [](Bytes& f) { f[28] = 8; }, true},
        {"bmp run-length compressed", bmp, [](Bytes& f) { putU32(f, 30, 1); }, true},
        {"bmp mask wider than 8 bits", bmp, [](Bytes& f) { putU32(f, 54, 0x00ffff00); }, true},
        {"empty tga", tga, [](Bytes& f) { f.clear(); }, false},
        {"tga cut inside the header", tga, [](Bytes& f) { f.resize(17); }, false},
        {"tga cut inside the pixels", tga, [](Bytes& f) { f.pop_back(); }, false},
        {"tga huge size", tga, [](Bytes& f) { f[12] = f[13] = f[14] = f[15] = 0xff; }, false},
        {"tga id field past the end", tga, [](Bytes& f) { f[0] = 255; }, false},
        {"tga colour map past the end", tga, [](Bytes& f) { f[1] = 1; f[5] = f[6] = 0xff; f[7] = 32; }, false},
        {"tga run-length compressed", tga, [](Bytes& f) { f[2] = 10; }, false},
        {"tga 16 bits per pixel", tga, [](Bytes& f) { f[16] = 16; }, false},
        {"tga zero width", tga, [](Bytes& f) { f[12] = f[13] = 0; }, false},
    };
    for (const Case& c : cases) {
        Bytes file = c.base;
        c.damage(file);
        std::string error;
        const auto read = c.isBmp ? imagefiles::readBmp(file, &error) : imagefiles::readTga(file, &error);
        EXPECT_FALSE(read) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ImageFiles, WritersRefuseBitmapsWhosePixelsDoNotMatchTheirSize)
{
    Bitmap b = sample();
    // Leaves 59 bytes where 5 * 3 * 4 = 60 are needed.
    b.bgra.pop_back();
    EXPECT_TRUE(imagefiles::writeBmp32(b).empty());
    EXPECT_TRUE(imagefiles::writeBmp24(b).empty());
    EXPECT_TRUE(imagefiles::writeTga32(b).empty());
    std::string error;
    EXPECT_FALSE(imagefiles::writeImageFile(testing::TempDir() + "bad.bmp", b, &error));
    EXPECT_FALSE(error.empty());
}

TEST(ImageFiles, FilesAreChosenByExtension)
{
    const Bitmap b = sample();
    // The upper-case name requires the extension to match in either case. The sample's alpha
    // varies, starting at 24, so equality also requires the .bmp to be written in a form that
    // keeps alpha.
    for (const char* name : {"x.bmp", "x.TGA"}) {
        const std::string path = testing::TempDir() + name;
        std::string error;
        ASSERT_TRUE(imagefiles::writeImageFile(path, b, &error)) << error;
        EXPECT_EQ(imagefiles::readImageFile(path, &error), b) << name;
    }
    std::string error;
    EXPECT_FALSE(imagefiles::writeImageFile(testing::TempDir() + "x.png", b, &error));
    EXPECT_FALSE(imagefiles::readImageFile(testing::TempDir() + "missing.bmp", &error));
    // The string may still hold the reason from the .png attempt, so the check looks for the
    // missing file's name and not just for some text.
    EXPECT_NE(error.find("missing.bmp"), std::string::npos);
}

} // namespace
