// Nine-slice drawing, blend modes and tiling on a sheet whose every pixel is distinct.
#include "pixel_compare.h"
#include "synthetic_skin.h"

#include "skinctl/compose/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using namespace skinctl::compose;
using compare::mismatches;
using skinctl::Rect;

namespace {

const Pixel marker = pixel(255, 0, 255, 255); // no sheet pixel has red 255

PixelBuffer canvas(int w, int h, Scale scale = {})
{
    const auto d = scale.device(skinctl::Size{w, h});
    return PixelBuffer::sized(d.width, d.height, scale, marker);
}

struct Pictures : ::testing::Test {
    skinctl::SkinModel model = synthetic::skin();
    PreparedSkin skin{model};
    const PixelBuffer& sheet = *skin.image(u"b-studio.bmp");
    // The push-button pill: fixed edges 7, 7, 8, 6 of a 66 x 30 piece at (36,185).
    const skinctl::Picture pillPicture{u"b-studio.bmp", {36, 185, 102, 215}, {7, 7, 8, 6}};
    Sprite pill = skin.sprite(pillPicture);
};

} // namespace

TEST_F(Pictures, ImagesArePreparedPremultipliedOnce)
{
    for (const auto& [x, y] : {std::pair{40, 30}, {0, 0}, {12, 10}, {368, 254}})
        EXPECT_EQ(sheet.at(x, y), synthetic::sheetPixel(model, u"b-studio.bmp", x, y)) << x << "," << y;
    EXPECT_EQ(alphaOf(sheet.at(0, 0)), 0);
    EXPECT_EQ(alphaOf(sheet.at(12, 10)), synthetic::orbAlpha);
    EXPECT_EQ(skin.image(u"b-studio.bmp"), &sheet);
    EXPECT_EQ(sheet.stored, nullptr); // the orb's partial alpha needs premultiplying: a copy
    EXPECT_EQ(skin.image(u"missing.bmp"), nullptr);

    // An image whose pixels do not match its size is not prepared at all.
    skinctl::SkinModel broken = model;
    broken.images[0].pixels.resize(12);
    const PreparedSkin brokenSkin(broken);
    EXPECT_EQ(brokenSkin.image(broken.images[0].name), nullptr);
    EXPECT_FALSE(brokenSkin.sprite(skinctl::Picture{broken.images[0].name, {0, 0, 4, 4}, {}}));
}

TEST_F(Pictures, ImagesNeedingNoChangeAreReadWhereTheyAreStored)
{
    // The sheet made premultiplied as it stands (orb opaque, transparent pixels black), left
    // one byte off alignment in a stream read in place.
    const auto sheetAt = std::find_if(model.images.begin(), model.images.end(),
                                      [](const skinctl::Image& i) { return i.name == u"b-studio.bmp"; });
    ASSERT_NE(sheetAt, model.images.end());
    const std::size_t index = std::size_t(sheetAt - model.images.begin());
    skinctl::Image image = *sheetAt;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        if (image.pixels[i + 3] == 0)
            image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 0;
        else
            image.pixels[i + 3] = 255;
    }
    std::vector<std::uint8_t> stream(image.pixels.size() + 1);
    std::copy(image.pixels.begin(), image.pixels.end(), stream.begin() + 1);
    skinctl::SkinModel readInPlace = model;
    readInPlace.images[index].pixels.clear();
    readInPlace.images[index].borrowed = std::span<const std::uint8_t>(stream).subspan(1);
    const PreparedSkin stored(readInPlace);
    const PixelBuffer& inPlace = *stored.image(image.name);
    EXPECT_EQ(inPlace.bytes(), stream.data() + 1);

    PixelBuffer copy = PixelBuffer::sized(image.width, image.height, Scale{});
    std::copy(image.pixels.begin(), image.pixels.end(), copy.bytes());
    EXPECT_EQ(inPlace, copy);
    EXPECT_EQ(inPlace.at(12, 10), copy.at(12, 10));
    // Straight copies, scaled columns and blending read it as they read a copy.
    for (const Scale scale : {Scale{1, 1}, Scale{5, 4}, Scale{2, 1}})
        for (const skinctl::Blend blend : {skinctl::Blend::Copy, skinctl::Blend::Alpha}) {
            PixelBuffer fromStored = canvas(120, 50, scale), fromCopy = canvas(120, 50, scale);
            nineSlice(fromStored, Sprite{&inPlace, pillPicture.rect, pillPicture.fixed}, {3, 4, 110, 44}, blend);
            nineSlice(fromCopy, Sprite{&copy, pillPicture.rect, pillPicture.fixed}, {3, 4, 110, 44}, blend);
            EXPECT_EQ(fromStored, fromCopy) << scale.numerator << "/" << scale.denominator;
            EXPECT_NE(fromStored, canvas(120, 50, scale)); // something was drawn
        }
}

TEST_F(Pictures, NineSliceKeepsCornersAndStretchesEdgesAlongOneAxis)
{
    PixelBuffer out = canvas(200, 100);
    const Rect target{10, 20, 160, 80};
    drawSprite(out, pill, target, Blend::Copy);

    EXPECT_EQ(mismatches(out, {10, 20, 17, 27}, sheet, 36, 185), 0) << "top-left";
    EXPECT_EQ(mismatches(out, {152, 20, 160, 27}, sheet, 94, 185), 0) << "top-right";
    EXPECT_EQ(mismatches(out, {10, 74, 17, 80}, sheet, 36, 209), 0) << "bottom-left";
    EXPECT_EQ(mismatches(out, {152, 74, 160, 80}, sheet, 94, 209), 0) << "bottom-right";
    // The left edge stretches only vertically: each pixel is a source pixel of its own column
    // and of an edge row (green is the source row); no smoothing mixes neighbours.
    for (int y = 27; y < 74; ++y)
        for (int x = 0; x < 7; ++x) {
            const Pixel p = out.at(10 + x, y);
            ASSERT_EQ(p, sheet.at(36 + x, greenOf(p))) << x << "," << y;
            ASSERT_TRUE(greenOf(p) >= 192 && greenOf(p) < 209) << x << "," << y;
        }
    // The top edge stretches only horizontally, likewise.
    for (int x = 17; x < 152; ++x)
        for (int y = 0; y < 7; ++y) {
            const Pixel p = out.at(x, 20 + y);
            ASSERT_EQ(p, sheet.at(blueOf(p), 185 + y)) << x << "," << y;
            ASSERT_TRUE(blueOf(p) >= 43 && blueOf(p) < 94) << x << "," << y;
        }
    // Nothing outside the target is touched, nothing inside is left out.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const bool inside = x >= target.left && x < target.right && y >= target.top && y < target.bottom;
            ASSERT_EQ(out.at(x, y) == marker, !inside) << x << "," << y;
        }
}

TEST_F(Pictures, OwnSizeIsAnExactCopyAndTargetsClipToTheBuffer)
{
    PixelBuffer out = canvas(70, 40);
    drawPicture(out, skin, pillPicture, Rect{2, 3, 68, 33}, Blend::Copy);
    EXPECT_EQ(mismatches(out, {2, 3, 68, 33}, sheet, 36, 185), 0);

    // Half outside the buffer on each side: what lies inside is the matching part of the piece.
    PixelBuffer small = canvas(20, 10);
    drawPicture(small, skin, pillPicture, Rect{-50, -25, 16, 5}, Blend::Copy);
    EXPECT_EQ(mismatches(small, {0, 0, 16, 5}, sheet, 36 + 50, 185 + 25), 0);
    EXPECT_EQ(small.at(16, 0), marker);
    EXPECT_EQ(small.at(0, 5), marker);
}

TEST_F(Pictures, TargetSmallerThanFixedEdgesSharesItBetweenThem)
{
    for (const Scale scale : {Scale{1, 1}, Scale{3, 2}}) {
        PixelBuffer out = canvas(10, 10, scale);
        drawSprite(out, pill, Rect{0, 0, 10, 10}, Blend::Copy); // fixed 7 + 8 across, 7 + 6 down
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) ASSERT_NE(out.at(x, y), marker) << x << "," << y;
        EXPECT_EQ(out.at(0, 0), sheet.at(36, 185));
        EXPECT_EQ(out.at(out.width - 1, out.height - 1), sheet.at(101, 214));
    }
}

TEST_F(Pictures, BlendModeCopyReplacesAndAlphaComposites)
{
    // The orb area of the sheet is half transparent.
    const Sprite orb = skin.sprite(skinctl::Picture{u"b-studio.bmp", {9, 7, 21, 19}, {}});
    const Pixel source = sheet.at(12, 10);
    ASSERT_EQ(alphaOf(source), synthetic::orbAlpha);
    for (const Blend blend : {Blend::Copy, Blend::Alpha}) {
        PixelBuffer out = canvas(12, 12);
        drawSprite(out, orb, Rect{0, 0, 12, 12}, blend);
        const Pixel got = out.at(3, 3);
        EXPECT_EQ(got, blend == Blend::Copy ? source : compare::over(source, marker)) << int(blend);
    }
    // Source-over rounds every channel to nearest, on a table of channel values.
    for (const int a : {0, 1, 127, 128, 254, 255})
        for (const int d : {0, 1, 100, 255}) {
            const Pixel s = pixel(std::uint8_t(a / 2), std::uint8_t(a), 0, std::uint8_t(a));
            const Pixel under = pixel(std::uint8_t(d), std::uint8_t(255 - d), std::uint8_t(d), 255);
            EXPECT_EQ(over(s, under), compare::over(s, under)) << a << " over " << d;
        }
}

TEST_F(Pictures, TilingRepeatsFromTheTargetCorner)
{
    const PixelBuffer* piece = skin.piece(skinctl::Picture{u"b-studio.bmp", {129, 63, 138, 72}, {}});
    ASSERT_NE(piece, nullptr);
    PixelBuffer out = canvas(40, 40);
    tile(out, *piece, Rect{3, 5, 33, 25}, Blend::Copy);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 3 && x < 33 && y >= 5 && y < 25;
            ASSERT_EQ(out.at(x, y), inside ? sheet.at(129 + (x - 3) % 9, 63 + (y - 5) % 9) : marker) << x << "," << y;
        }
    // At 1.5 each tile is 13.5 device pixels: the columns still run through the tile in order.
    PixelBuffer scaled = canvas(40, 40, Scale{3, 2});
    tile(scaled, *piece, Rect{3, 5, 33, 25}, Blend::Copy);
    int previous = -1;
    for (int x = Scale{3, 2}.device(3); x < Scale{3, 2}.device(33); ++x) {
        const int column = blueOf(scaled.at(x, 10)) - 129;
        ASSERT_TRUE(column == (previous + 1) % 9 || column == previous) << x;
        previous = column;
    }
}

TEST_F(Pictures, NoSeamsAndSharpCornersAtEveryScale)
{
    for (const Scale scale : {Scale{5, 4}, Scale{3, 2}, Scale{2, 1}, Scale{7, 4}})
        for (const auto& [x, y, w, h] : {std::array{0, 0, 150, 60}, {1, 3, 67, 31}, {5, 1, 101, 45}}) {
            PixelBuffer out = canvas(x + w + 1, y + h + 1, scale);
            const Rect target{x, y, x + w, y + h};
            drawPicture(out, skin, pillPicture, target, Blend::Copy);
            const Rect device = scale.device(target);
            for (int dy = 0; dy < out.height; ++dy)
                for (int dx = 0; dx < out.width; ++dx) {
                    const bool inside = dx >= device.left && dx < device.right && dy >= device.top && dy < device.bottom;
                    ASSERT_EQ(out.at(dx, dy) != marker, inside) << "device pixel " << dx << "," << dy;
                }
            // The top-left corner is the sheet's 7 x 7 corner scaled, sharp and of the same device
            // size wherever the picture lies: every device pixel of it is one of the corner's
            // pixels (blue is the sheet column, green the row), and every one of those shows.
            std::set<std::pair<int, int>> seen;
            for (int dy = device.top; dy < device.top + scale.device(7); ++dy)
                for (int dx = device.left; dx < device.left + scale.device(7); ++dx) {
                    const Pixel p = out.at(dx, dy);
                    ASSERT_EQ(p, sheet.at(blueOf(p), greenOf(p))) << dx << "," << dy;
                    ASSERT_TRUE(blueOf(p) >= 36 && blueOf(p) < 43 && greenOf(p) >= 185 && greenOf(p) < 192)
                        << scale.numerator << "/" << scale.denominator << " " << dx << "," << dy;
                    seen.emplace(blueOf(p), greenOf(p));
                }
            EXPECT_EQ(seen.size(), 49u) << scale.numerator << "/" << scale.denominator;
        }
}

TEST_F(Pictures, TintedCopiesAreMadeOnceAndKeepTransparency)
{
    const skinctl::Picture corner{u"b-studio.bmp", {0, 0, 12, 12}, {}};
    const Sprite darker = skin.sprite(corner, Tint::Darker);
    EXPECT_EQ(darker.image, skin.sprite(corner, Tint::Darker).image);
    EXPECT_EQ(alphaOf(darker.image->at(0, 0)), 0);
    EXPECT_EQ(darker.image->at(0, 0), 0u) << "transparent stays transparent black";
    const Pixel plain = sheet.at(10, 10), dark = darker.image->at(10, 10);
    EXPECT_EQ(redOf(dark), redOf(plain) * 7 / 10);
    const Pixel light = skin.sprite(corner, Tint::Lighter).image->at(10, 10);
    EXPECT_EQ(redOf(light), redOf(plain) + (alphaOf(plain) - redOf(plain)) / 3) << "towards white at the same alpha";
    EXPECT_EQ(alphaOf(light), alphaOf(plain));
}

TEST_F(Pictures, KeptSlicesDrawTheSameAsSlicingEachTime)
{
    // At places on whole device pixels (even ones at 3/2), where slicing in place and the
    // kept slice made at the origin agree exactly.
    for (const Scale scale : {Scale{1, 1}, Scale{3, 2}, Scale{2, 1}})
        for (const Rect target : {Rect{4, 2, 93, 35}, Rect{0, 0, 66, 30}, Rect{6, 0, 16, 50}}) {
            PixelBuffer kept = canvas(100, 60, scale), direct = canvas(100, 60, scale);
            drawPicture(kept, skin, pillPicture, target, Blend::Alpha);
            drawPicture(kept, skin, pillPicture, target, Blend::Alpha); // the second draw uses the kept slice
            drawSprite(direct, pill, target, Blend::Alpha);
            drawSprite(direct, pill, target, Blend::Alpha);
            EXPECT_EQ(kept, direct) << scale.numerator << "/" << scale.denominator << " " << target.width() << "x"
                                    << target.height();
        }
}

TEST(Scales, LayoutPixelsLandOnSharedDeviceEdges)
{
    struct Case {
        Scale scale;
        std::int32_t layout, device;
    };
    const Case cases[] = {
        {{1, 1}, 337, 337}, {{5, 4}, 337, 421}, {{3, 2}, 337, 506}, {{3, 2}, 3, 5}, {{3, 2}, -3, -4},
        {{2, 1}, 416, 832}, {{144, 96}, 29, 44}, {{120, 96}, 2, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.scale.device(c.layout), c.device) << c.scale.numerator << "/" << c.scale.denominator << " " << c.layout;
    EXPECT_EQ(Scale::fromRatio(1.5), (Scale{3, 2}));
    EXPECT_EQ(Scale::fromRatio(1.25).numerator, 5);
    EXPECT_EQ(Scale::fromRatio(0), (Scale{1, 1}));
    EXPECT_EQ(Scale::fromDpi(144), (Scale{3, 2}));
}

// A device pixel maps back to the layout pixel it lies in, so a pointer on any device pixel
// of a piece is over that piece at every scale, left of and above the origin too.
TEST(ScaleBack, EveryDevicePixelLiesInTheLayoutPixelItMapsBackTo)
{
    for (const Scale scale : {Scale{1, 1}, Scale{5, 4}, Scale{3, 2}, Scale{2, 1}, Scale{120, 96}, Scale{168, 96}})
        for (std::int32_t layout = -20; layout < 20; ++layout)
            for (std::int32_t d = scale.device(layout); d < scale.device(layout + 1); ++d)
                ASSERT_EQ(scale.layout(d), layout) << scale.numerator << "/" << scale.denominator << " device " << d;
}
