// The preview window rendered from the synthetic skin, compared region by region with the
// sheet rectangles its pieces come from.
#include "pixel_compare.h"
#include "synthetic_skin.h"

#include "skinctl/draw/preview.h"
#include "skinctl/draw/window_frame.h"

#include <gtest/gtest.h>

using namespace skinctl::draw;

namespace {

// Renders the preview window and bare window frames from the synthetic skin and checks them
// against the sheet, against each other and against arithmetic for blended pixels. The first tests
// use a table of regions that must be exact copies, then look at the half-transparent orb, the
// tiled client area and the caption. Later ones compare kept with direct drawing, active with
// inactive frames, and title buttons in different states. Most of the frame tests set up a small
// lambda that paints one state into a fresh image, so results can be compared as whole images or
// sums.
struct Region {
    const char* what;
    QRect inWindow;
    const char16_t* image;
    // A corner is enough here: the pieces are drawn at their own size, so width and height come
    // from inWindow.
    QPoint from;
};

// Pieces drawn at their own size with blend mode 0, so they are exact copies.
const Region exactRegions[] = {
    {"close button (1)", QRect(182, 7, 11, 11), u"b-studio.bmp", {347, 8}},
    {"maximize place (4)", QRect(170, 7, 11, 11), u"b-studio.bmp", {332, 8}},
    {"minimize button (5)", QRect(158, 7, 11, 11), u"b-studio.bmp", {316, 8}},
    {"top-left frame corner", QRect(0, 0, 3, 26), u"b-studio.bmp", {0, 0}},
    {"title capsule start", QRect(3, 0, 26, 7), u"b-studio.bmp", {3, 0}},
    {"bottom-left frame corner", QRect(0, 133, 3, 24), u"b-studio.bmp", {0, 231}},
    {"bottom border start", QRect(3, 136, 11, 21), u"b-studio.bmp", {3, 234}},
    {"bottom-right frame corner", QRect(195, 139, 3, 18), u"b-studio.bmp", {366, 237}},
    {"push button corner", QRect(10, 40, 7, 7), u"b-studio.bmp", {36, 185}},
    {"scroll bar left arrow", QRect(100, 40, 16, 13), u"slider-h.bmp", {0, 0}},
    {"check box indicator", QRect(10, 81, 14, 14), u"checkboxes.tga", {1, 1}},
};

} // namespace

TEST(Preview, PiecesAreCopiedFromTheirSourceRectangles)
{
    const auto model = synthetic::skin();
    const PreparedSkin skin(model);
    const QImage preview = renderPreview(skin);
    // Stops the test on a wrong size, because the regions use fixed coordinates that reach the
    // last column and row, 195 + 3 = 198 and 139 + 18 = 157.
    ASSERT_EQ(preview.size(), QSize(198, 157));
    for (const Region& r : exactRegions)
        EXPECT_EQ(mismatches(preview, r.inWindow, *skin.image(r.image), r.from), 0) << r.what;
    EXPECT_EQ(qAlpha(preview.pixel(0, 0)), 0) << "the curved corner stays transparent";
}

TEST(Preview, OrbIsDrawnWithItsAlphaOverTheCapsule)
{
    const auto model = synthetic::skin();
    const QImage preview = renderPreview(model);
    // Beneath the orb lies the capsule, copied with the same half-transparent pixels.
    for (int y = 7; y < 19; ++y)
        for (int x = 9; x < 21; ++x) {
            // One pair of coordinates serves both images, as orb and capsule sit at the same place
            // in the window and on the sheet.
            const QRgb s = synthetic::sheetPixel(model, u"b-studio.bmp", x, y);
            // Laying a pixel over an equal one gives a + a * (1 - a), that is a * (1 + keep). With
            // alpha 128, keep is about 0.498 and the result about 191.7; the tolerance of 1 takes
            // up rounding.
            const double keep = 1.0 - qAlpha(s) / 255.0;
            const QRgb got = preview.pixel(x, y);
            ASSERT_NEAR(qAlpha(got), qAlpha(s) * (1 + keep), 1.0) << x << "," << y;
            ASSERT_NEAR(qBlue(got), qBlue(s) * (1 + keep), 1.0) << x << "," << y;
        }
}

TEST(Preview, ClientAreaIsTiledAndCaptionDrawn)
{
    const auto model = synthetic::skin();
    const QImage preview = renderPreview(model);
    // This patch lies clear of the controls, so only tiles show. The tiling starts at the client
    // corner (3, 29): pixel (100, 60) has offsets 97 % 9 = 7 and 31 % 9 = 4 and so comes from
    // (136, 67).
    for (int y = 60; y < 130; ++y)
        for (int x = 100; x < 190; ++x)
            ASSERT_EQ(preview.pixel(x, y),
                      synthetic::sheetPixel(model, u"b-studio.bmp", 129 + (x - 3) % 9, 63 + (y - 29) % 9))
                << x << "," << y;

    // The caption is the only thing that tells the preview from a frame drawn without one.
    const PreparedSkin skin(model);
    // Same size and format as the preview and transparent at first, so that pixels drawn by
    // neither compare equal.
    QImage bare(preview.size(), QImage::Format_ARGB32_Premultiplied);
    bare.fill(Qt::transparent);
    QPainter painter(&bare);
    WindowFrame(skin, *windowElement(model)).paint(painter, bare.size(), QString(), QFont());
    painter.end();
    // The caption's place at this window size, columns 69 to 149 and rows 6 to 18.
    const QRect place(69, 6, 81, 13);
    int inside = 0, outside = 0;
    // Stops above row 29, where the client area begins: paint() is called here without the tiled
    // background and the controls, so lower rows would differ for other reasons.
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 198; ++x)
            (place.contains(x, y) ? inside : outside) += preview.pixel(x, y) != bare.pixel(x, y);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST(Preview, NoSeamsAtDevicePixelRatioTwo)
{
    const auto model = synthetic::skin();
    for (const QSize size : {QSize(198, 157), QSize(337, 416)}) {
        const QImage preview = renderPreview(model, size, 2);
        ASSERT_EQ(preview.size(), size * 2);
        // Both are in device pixels: the orb at (9, 7) with 12 x 12 pixels doubles to (18, 14)
        // with 24 x 24, and the corner stands for 8 x 8 logical pixels.
        const QRect corner(0, 0, 16, 16), orb(18, 14, 24, 24); // the only see-through places
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x) {
                if (corner.contains(x, y) || orb.contains(x, y)) continue;
                ASSERT_EQ(qAlpha(preview.pixel(x, y)), 255) << "gap at " << x << "," << y;
            }
        const QImage single = renderPreview(model, size, 1);
        // Reads the lower right pixel of each 2 x 2 block, so x = 2, y = 25 is looked up at (5,
        // 51).
        for (int y = 0; y < 26; ++y) // the frame corner is the single-ratio one, doubled
            for (int x = 0; x < 3; ++x)
                ASSERT_EQ(preview.pixel(2 * x + 1, 2 * y + 1), single.pixel(x, y));
    }
}

TEST(Preview, KeptWindowImageMatchesDrawingDirectly)
{
    const auto model = synthetic::skin();
    const PreparedSkin skin(model);
    // One frame and one skin serve all the renders below, so an image kept from one call is there
    // to be wrongly reused by the next, which is what the test looks for.
    const WindowFrame frame(skin, *windowElement(model));
    const QSize size(337, 416);
    auto render = [&](qreal ratio, FrameState state, bool kept) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // Red must vanish in both ways of drawing. If paintWindow only blended over what was
        // there, red would show through the transparent corner.
        image.fill(Qt::red);
        QPainter painter(&image);
        if (kept) {
            frame.paintWindow(painter, size, QStringLiteral("Form Preview"), QFont(), state);
        } else {
            // With the default mode, filling with a transparent colour would change nothing;
            // Source overwrites the red with transparency.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(QRect(QPoint(), size), Qt::transparent);
            frame.paintBackground(painter, frame.clientRect(size));
            frame.paint(painter, size, QStringLiteral("Form Preview"), QFont(), state);
        }
        return image;
    };
    // The number is a title button's type, not its place in a list; 1 is the close button.
    const FrameState closeHeld{.pressed = 1};
    for (const qreal ratio : {1.0, 2.0}) {
        EXPECT_EQ(render(ratio, {}, true), render(ratio, {}, false)) << ratio;
        // A new state is drawn anew, not taken from the kept image.
        const QImage held = render(ratio, closeHeld, true);
        EXPECT_EQ(held, render(ratio, closeHeld, false)) << ratio;
        // Asks for the normal state again after the held one, so a stale image would be caught in
        // this direction too.
        EXPECT_NE(held, render(ratio, {}, true)) << ratio;
    }
}

TEST(Preview, InactiveWindowKeepsTheActiveFrameUnlessTheSkinHasAnother)
{
    auto model = synthetic::skin();
    auto frameOf = [](const skinctl::SkinModel& m, FrameState state) {
        // The skin is prepared anew on each call, so a change made to the model between calls
        // takes effect.
        const PreparedSkin skin(m);
        QImage image(198, 157, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        WindowFrame(skin, *windowElement(m)).paint(painter, image.size(), QString(), QFont(), state);
        return image;
    };
    const QImage active = frameOf(model, {});
    // Without inactive pictures the frame must fall back to the active ones, pixel for pixel.
    EXPECT_EQ(frameOf(model, {.active = false}), active);

    // A skin with an inactive left border: only that border changes.
    auto& form = model.elements.front();
    for (auto& p : form.own)
        if (p.name == "m_InactiveFrame")
            std::get<skinctl::PictureSet>(p.value).pictures[0] = {u"b-studio.bmp", {10, 100, 13, 200}, {}};
    const QImage inactive = frameOf(model, {.active = false});
    EXPECT_EQ(frameOf(model, {}), active);
    for (const int y : {0, 80, 156}) { // from column 11 of the inactive picture's rows
        // The picture is 3 wide and starts at column 10, so window column 1 shows 10 + 1 = 11.
        // Sampling the first, a middle and the last row shows that it is stretched over the full
        // height.
        const QRgb p = inactive.pixel(1, y);
        EXPECT_EQ(p, synthetic::sheetPixel(model, u"b-studio.bmp", 11, qGreen(p))) << y;
        EXPECT_TRUE(qGreen(p) >= 100 && qGreen(p) < 200) << y;
    }
    EXPECT_EQ(inactive.copy(3, 0, 195, 157), active.copy(3, 0, 195, 157));
}

TEST(Preview, TitleButtonsLightenOnHoverAndDarkenWhenHeld)
{
    const auto model = synthetic::skin();
    const PreparedSkin skin(model);
    const WindowFrame frame(skin, *windowElement(model));
    const QRect close(182, 7, 11, 11);
    // Sums the channels over the close button alone, on a fresh image, so changes elsewhere in the
    // frame cannot affect the comparison.
    auto brightness = [&](FrameState state) {
        QImage image(198, 157, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        frame.paint(painter, image.size(), QString(), QFont(), state);
        painter.end();
        long sum = 0;
        for (int y = close.top(); y <= close.bottom(); ++y)
            for (int x = close.left(); x <= close.right(); ++x)
                sum += qRed(image.pixel(x, y)) + qGreen(image.pixel(x, y)) + qBlue(image.pixel(x, y));
        return sum;
    };
    const long normal = brightness({});
    EXPECT_EQ(brightness({.hovered = 5}), normal) << "hovering another button leaves this one alone";
    EXPECT_GT(brightness({.hovered = 1}), normal);
    EXPECT_LT(brightness({.pressed = 1}), normal);
    EXPECT_LT(brightness({.hovered = 1, .pressed = 1}), normal) << "held wins over hovered";
}
