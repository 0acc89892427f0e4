// Nine-slice drawing, blend modes and tiling on a sheet whose every pixel is distinct.
#include "pixel_compare.h"
#include "synthetic_skin.h"

#include "skinctl/draw/picture.h"

#include <gtest/gtest.h>

using namespace skinctl::draw;

namespace {

// Draws pieces of a synthetic sheet onto a canvas filled with a marker colour and compares the
// result with the sheet pixel by pixel. In the pill's area a sheet pixel carries its row in green
// and its column in blue, so a drawn pixel tells where it came from, while leftover marker reveals
// a gap or an untouched area. The fixture supplies the sheet and a ready-cut pill; the tests go
// from plain nine-slice drawing to blending, tiling, doubled device pixels, tinted copies and kept
// slices.
const QRgb marker = qRgba(255, 0, 255, 255); // no sheet pixel has red 255

QImage canvas(QSize size, qreal dpr = 1)
{
    // The size is in logical pixels and the image holds device pixels: 100 x 60 at ratio 2 gives
    // 200 x 120 pixels, while a painter still works in 100 x 60 coordinates.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(marker);
    return image;
}

struct Pictures : ::testing::Test {
    skinctl::SkinModel model = synthetic::skin();
    PreparedSkin skin{model};
    // Refers to an image obtained from skin, so it must come after skin and must not outlive it.
    // The lookup is dereferenced at once, which needs the name to exist in the skin.
    const QImage& sheet = *skin.image(u"b-studio.bmp");
    // The push-button pill: fixed edges 7, 7, 8, 6 of a 66 x 30 piece at (36,185).
    Sprite pill = skin.sprite(skinctl::Picture{u"b-studio.bmp", {36, 185, 102, 215}, {7, 7, 8, 6}});
};

} // namespace

TEST_F(Pictures, ImagesArePreparedPremultiplied)
{
    EXPECT_EQ(sheet.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(sheet.pixel(40, 30), synthetic::sheetPixel(model, u"b-studio.bmp", 40, 30));
    EXPECT_EQ(qAlpha(sheet.pixel(0, 0)), 0);
    // An unknown name gives a null pointer, not an empty image, so callers that cannot be sure of
    // a name have to test the result.
    EXPECT_EQ(skin.image(u"missing.bmp"), nullptr);
}

TEST_F(Pictures, NineSliceKeepsCornersAndStretchesEdgesAlongOneAxis)
{
    QImage out = canvas({200, 100});
    QPainter painter(&out);
    // The exclusive right and bottom edges are 10 + 150 = 160 and 20 + 60 = 80; the corner checks
    // below count back from them.
    const QRect target(10, 20, 150, 60);
    drawSprite(painter, pill, target, Blend::Copy);
    painter.end();

    EXPECT_EQ(mismatches(out, QRect(10, 20, 7, 7), sheet, {36, 185}), 0) << "top-left";
    EXPECT_EQ(mismatches(out, QRect(160 - 8, 20, 8, 7), sheet, {102 - 8, 185}), 0) << "top-right";
    EXPECT_EQ(mismatches(out, QRect(10, 80 - 6, 7, 6), sheet, {36, 215 - 6}), 0) << "bottom-left";
    EXPECT_EQ(mismatches(out, QRect(160 - 8, 80 - 6, 8, 6), sheet, {102 - 8, 215 - 6}), 0) << "bottom-right";
    // The left edge stretches only vertically: each pixel is a source pixel of its own column
    // and of an edge row (green is the source row); no smoothing mixes neighbours.
    for (int y = 27; y < 74; ++y)
        for (int x = 0; x < 7; ++x) {
            const QRgb p = out.pixel(10 + x, y);
            ASSERT_EQ(p, sheet.pixel(36 + x, qGreen(p))) << x << "," << y;
            // The rows between the fixed edges of the piece run from 185 + 7 = 192 up to, but not
            // including, 215 - 6 = 209. A row outside that range would mean that a corner had been
            // stretched.
            ASSERT_TRUE(qGreen(p) >= 192 && qGreen(p) < 209) << x << "," << y;
        }
    // The top edge stretches only horizontally, likewise.
    for (int x = 17; x < 152; ++x)
        for (int y = 0; y < 7; ++y) {
            // Columns 17 to 151 lie between the two corners, 10 + 7 and 160 - 8. Blue gives the
            // source column, which must lie from 36 + 7 = 43 up to 102 - 8 = 94, exclusive.
            const QRgb p = out.pixel(x, 20 + y);
            ASSERT_EQ(p, sheet.pixel(qBlue(p), 185 + y)) << x << "," << y;
            ASSERT_TRUE(qBlue(p) >= 43 && qBlue(p) < 94) << x << "," << y;
        }
    // Nothing outside the target is touched, nothing inside is left out.
    EXPECT_EQ(out.pixel(9, 50), marker);
    EXPECT_EQ(out.pixel(160, 50), marker);
    for (int y = target.top(); y <= target.bottom(); ++y)
        for (int x = target.left(); x <= target.right(); ++x) ASSERT_NE(out.pixel(x, y), marker) << x << "," << y;
}

TEST_F(Pictures, TargetSmallerThanFixedEdgesSharesItBetweenThem)
{
    QImage out = canvas({10, 10});
    QPainter painter(&out);
    drawSprite(painter, pill, QRect(0, 0, 10, 10), Blend::Copy); // fixed 7 + 8 across, 7 + 6 down
    painter.end();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_NE(out.pixel(x, y), marker);
    // Though the fixed edges have to give way, the outermost pixels stay those of the piece: its
    // first at (0, 0) and its last, (102 - 1, 215 - 1), at (9, 9).
    EXPECT_EQ(out.pixel(0, 0), sheet.pixel(36, 185));
    EXPECT_EQ(out.pixel(9, 9), sheet.pixel(101, 214));
}

TEST_F(Pictures, BlendModeCopyReplacesAndAlphaComposites)
{
    // The orb area of the sheet is half transparent.
    const Sprite orb = skin.sprite(skinctl::Picture{u"b-studio.bmp", {9, 7, 21, 19}, {}});
    // The orb is drawn at its own size, 12 x 12, so this pixel lands at (12 - 9, 10 - 7) = (3, 3),
    // which is the one read back below.
    const QRgb source = sheet.pixel(12, 10);
    // Guards the premise of the test: with an opaque source both modes would give the same pixel.
    ASSERT_EQ(qAlpha(source), synthetic::orbAlpha);

    for (const Blend blend : {Blend::Copy, Blend::Alpha}) {
        QImage out = canvas({12, 12});
        QPainter painter(&out);
        drawSprite(painter, orb, out.rect(), blend);
        painter.end();
        const QRgb got = out.pixel(3, 3);
        if (blend == Blend::Copy) {
            EXPECT_EQ(got, source);
        } else { // source over opaque magenta: premultiplied s + d * (1 - as)
            const double keep = 1.0 - synthetic::orbAlpha / 255.0;
            EXPECT_EQ(qAlpha(got), 255);
            EXPECT_NEAR(qRed(got), qRed(source) + 255 * keep, 1.0);
            // Magenta has no green, so nothing of the background is added here, unlike in red and
            // blue.
            EXPECT_NEAR(qGreen(got), qGreen(source), 1.0);
            EXPECT_NEAR(qBlue(got), qBlue(source) + 255 * keep, 1.0);
        }
    }
}

TEST_F(Pictures, TilingRepeatsFromTheTargetCorner)
{
    const QImage* tile = skin.piece(skinctl::Picture{u"b-studio.bmp", {129, 63, 138, 72}, {}});
    ASSERT_NE(tile, nullptr);
    QImage out = canvas({40, 40});
    QPainter painter(&out);
    // The 30 x 20 target is no multiple of the 9 x 9 tile, so the pattern is cut at the far edges:
    // three whole tiles and 3 columns across, two whole tiles and 2 rows down.
    tileImage(painter, *tile, QRect(3, 5, 30, 20), Blend::Copy);
    painter.end();
    for (int y = 5; y < 25; ++y)
        for (int x = 3; x < 33; ++x)
            ASSERT_EQ(out.pixel(x, y), sheet.pixel(129 + (x - 3) % 9, 63 + (y - 5) % 9)) << x << "," << y;
    EXPECT_EQ(out.pixel(33, 10), marker);
    EXPECT_EQ(out.pixel(10, 25), marker);
}

TEST_F(Pictures, NoSeamsAndSharpCornersAtDevicePixelRatioTwo)
{
    // 67 x 31 is one pixel larger than the piece each way, so its middle grows from 51 to 52
    // columns; the others stretch further, with even and odd lengths.
    for (const QSize size : {QSize(150, 60), QSize(67, 31), QSize(101, 45)}) {
        QImage out = canvas(size, 2);
        QPainter painter(&out);
        drawSprite(painter, pill, QRect(QPoint(), size), Blend::Copy);
        painter.end();
        ASSERT_EQ(out.size(), size * 2);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                ASSERT_NE(out.pixel(x, y), marker) << "gap at device pixel " << x << "," << y;
        // Each corner pixel becomes a sharp 2 x 2 block of the same colour.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                for (int d = 0; d < 4; ++d)
                    ASSERT_EQ(out.pixel(2 * x + d % 2, 2 * y + d / 2), sheet.pixel(36 + x, 185 + y));
    }
}

TEST_F(Pictures, TintedCopiesAreMadeOnceAndKeepTransparency)
{
    const skinctl::Picture corner{u"b-studio.bmp", {0, 0, 12, 12}, {}};
    const Sprite darker = skin.sprite(corner, Tint::Darker);
    const Sprite again = skin.sprite(corner, Tint::Darker);
    // Compares pointers, not pixels: the second request must hand back the image already made for
    // this tint.
    EXPECT_EQ(darker.image, again.image);
    EXPECT_EQ(qAlpha(darker.image->pixel(0, 0)), 0);
    // Sheet coordinates can be used on the tinted image because the rectangle starts at (0, 0).
    const QRgb plain = sheet.pixel(10, 10), dark = darker.image->pixel(10, 10);
    EXPECT_LT(qRed(dark), qRed(plain));
    EXPECT_GT(qRed(skin.sprite(corner, Tint::Lighter).image->pixel(10, 10)), qRed(plain));
}

TEST_F(Pictures, KeptSlicesDrawTheSameAsSlicingEachTime)
{
    const skinctl::Picture picture{u"b-studio.bmp", {36, 185, 102, 215}, {7, 7, 8, 6}};
    // The targets cover a stretch, the piece's own size and a width of 10 that is less than the
    // fixed 7 + 8, each at both ratios.
    for (const qreal ratio : {1.0, 2.0})
        for (const QRect target : {QRect(3, 4, 89, 33), QRect(0, 0, 66, 30), QRect(5, 1, 10, 50)}) {
            QImage sliced = canvas({100, 60}, ratio), direct = canvas({100, 60}, ratio);
            QPainter a(&sliced), b(&direct);
            drawPicture(a, skin, picture, target, Blend::Alpha);
            drawPicture(a, skin, picture, target, Blend::Alpha); // the second draw uses the kept image
            // Drawn twice like the other side, since a second alpha pass would change any partly
            // transparent pixel and make the images differ for the wrong reason.
            drawSprite(b, pill, target, Blend::Alpha);
            drawSprite(b, pill, target, Blend::Alpha);
            a.end();
            b.end();
            EXPECT_EQ(sliced, direct) << ratio << " " << target.width() << "x" << target.height();
        }
}
