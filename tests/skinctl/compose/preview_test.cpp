// The preview window composed from the synthetic skin, compared region by region with the
// sheet rectangles its pieces come from, and the window's compositions per state.
#include "pixel_compare.h"
#include "synthetic_skin.h"

#include "skinctl/compose/preview.h"
#include "skinctl/compose/window_frame.h"

#include <gtest/gtest.h>

using namespace skinctl::compose;
using compare::mismatches;
using skinctl::Rect;
using skinctl::Size;

namespace {

struct Region {
    const char* what;
    Rect inWindow;
    const char16_t* image;
    int x, y;
};

// Pieces drawn at their own size with blend mode 0, so they are exact copies.
const Region exactRegions[] = {
    {"close button (1)", {182, 7, 193, 18}, u"b-studio.bmp", 347, 8},
    {"maximize place (4)", {170, 7, 181, 18}, u"b-studio.bmp", 332, 8},
    {"minimize button (5)", {158, 7, 169, 18}, u"b-studio.bmp", 316, 8},
    {"top-left frame corner", {0, 0, 3, 26}, u"b-studio.bmp", 0, 0},
    {"title capsule start", {3, 0, 29, 7}, u"b-studio.bmp", 3, 0},
    {"bottom-left frame corner", {0, 133, 3, 157}, u"b-studio.bmp", 0, 231},
    {"bottom border start", {3, 136, 14, 157}, u"b-studio.bmp", 3, 234},
    {"bottom-right frame corner", {195, 139, 198, 157}, u"b-studio.bmp", 366, 237},
    {"push button corner", {10, 40, 17, 47}, u"b-studio.bmp", 36, 185},
    {"scroll bar left arrow", {100, 40, 116, 53}, u"slider-h.bmp", 0, 0},
    {"check box indicator", {10, 81, 24, 95}, u"checkboxes.tga", 1, 1},
};

struct Preview : ::testing::Test {
    skinctl::SkinModel model = synthetic::skin();
    PreparedSkin skin{model};
    WindowFrame frame{skin, *windowElement(model)};
    const FontRequest font{u"Amiri", 13, 700};

    PixelBuffer window(Size size, Scale scale, FrameState state)
    {
        return frame.compose(FrameRequest{size, scale, state, u"Form Preview", font}).composition->pixels;
    }
};

} // namespace

TEST_F(Preview, PiecesAreCopiedFromTheirSourceRectangles)
{
    const Composition preview = composePreview(skin);
    ASSERT_EQ(preview.pixels.width, 198);
    ASSERT_EQ(preview.pixels.height, 157);
    for (const Region& r : exactRegions)
        EXPECT_EQ(mismatches(preview.pixels, r.inWindow, *skin.image(r.image), r.x, r.y), 0) << r.what;
    EXPECT_EQ(alphaOf(preview.pixels.at(0, 0)), 0) << "the curved corner stays transparent";
}

TEST_F(Preview, OrbIsDrawnWithItsAlphaOverTheCapsule)
{
    const Composition preview = composePreview(skin);
    // Beneath the orb lies the capsule, copied with the same half-transparent pixels.
    for (int y = 7; y < 19; ++y)
        for (int x = 9; x < 21; ++x) {
            const Pixel s = synthetic::sheetPixel(model, u"b-studio.bmp", x, y);
            ASSERT_EQ(preview.pixels.at(x, y), compare::over(s, s)) << x << "," << y;
        }
}

TEST_F(Preview, ClientAreaIsTiledAndTextIsHandedBackAsRuns)
{
    const Composition preview = composePreview(skin);
    for (int y = 60; y < 130; ++y)
        for (int x = 100; x < 190; ++x)
            ASSERT_EQ(preview.pixels.at(x, y),
                      synthetic::sheetPixel(model, u"b-studio.bmp", 129 + (x - 3) % 9, 63 + (y - 29) % 9))
                << x << "," << y;

    // Caption first, in the caption place's style, then the samples' captions in order.
    ASSERT_EQ(preview.text.size(), 3u);
    const TextRun& caption = preview.text[0];
    EXPECT_EQ(caption.text, u"Form Preview");
    EXPECT_EQ(caption.box, (Rect{69, 6, 150, 19}));
    EXPECT_EQ(caption.colour, navy);
    EXPECT_EQ(caption.align, skinctl::align::hcenter | skinctl::align::vcenter);
    EXPECT_EQ(caption.font, previewFont());
    EXPECT_EQ(preview.text[1].text, u"SkinButton");
    EXPECT_EQ(preview.text[1].box, synthetic::buttonVisual);
    EXPECT_EQ(preview.text[1].colour, skinctl::Colour::rgb(248, 239, 211));
    EXPECT_EQ(preview.text[2].text, u"CheckBox");
    EXPECT_EQ(preview.text[2].box, (Rect{28, 80, 90, 96})) << "after the indicator and its gap";

    // At 1.5 the boxes are in device pixels, the layout boxes as they were.
    const Composition scaled = composePreview(skin, {}, Scale{3, 2});
    EXPECT_EQ(scaled.text[0].box, (Rect{104, 9, 225, 29}));
    EXPECT_EQ(scaled.text[0].layoutBox, caption.box);
}

TEST_F(Preview, NoSeamsAtFractionalAndWholeScales)
{
    for (const Scale scale : {Scale{5, 4}, Scale{3, 2}, Scale{2, 1}})
        for (const Size size : {Size{198, 157}, Size{337, 416}}) {
            const PixelBuffer preview = composePreview(skin, size, scale).pixels;
            ASSERT_EQ(preview.width, scale.device(size.width));
            ASSERT_EQ(preview.height, scale.device(size.height));
            // The only see-through places: the curved corner and the orb, a device pixel more
            // round each (a kept slice is made at a whole device pixel, so its pieces may lie
            // up to one device pixel from where they would fall drawn directly).
            const Rect corner{0, 0, scale.device(6) + 1, scale.device(6) + 1}, o = scale.device(Rect{9, 7, 21, 19});
            const Rect orb{o.left - 1, o.top - 1, o.right + 1, o.bottom + 1};
            for (int y = 0; y < preview.height; ++y)
                for (int x = 0; x < preview.width; ++x) {
                    if ((x < corner.right && y < corner.bottom)
                        || (x >= orb.left && x < orb.right && y >= orb.top && y < orb.bottom))
                        continue;
                    ASSERT_EQ(alphaOf(preview.at(x, y)), 255)
                        << "gap at " << x << "," << y << " at " << scale.numerator << "/" << scale.denominator;
                }
        }
    // At 2 the frame corner is the single-scale one, doubled.
    const PixelBuffer single = composePreview(skin, {337, 416}).pixels;
    const PixelBuffer twice = composePreview(skin, {337, 416}, Scale{2, 1}).pixels;
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 3; ++x)
            for (int d = 0; d < 4; ++d) ASSERT_EQ(twice.at(2 * x + d % 2, 2 * y + d / 2), single.at(x, y));
}

TEST_F(Preview, KeptWindowMatchesComposingAnewAndStatesAreComposedAfresh)
{
    const FrameState closeHeld{.pressed = 1};
    for (const Scale scale : {Scale{1, 1}, Scale{3, 2}}) {
        const FrameRequest normal{{337, 416}, scale, {}, u"Form Preview", font};
        const auto first = frame.compose(normal);
        ASSERT_TRUE(first.fresh);
        const PixelBuffer composed = first.composition->pixels;
        const auto again = frame.compose(normal);
        EXPECT_FALSE(again.fresh) << "an unchanged window is the kept one";
        EXPECT_EQ(again.composition->pixels, composed);

        // The parts drawn into a buffer of our own give the same pixels.
        PixelBuffer direct = PixelBuffer::forLayout({337, 416}, scale);
        std::vector<TextRun> text;
        frame.paintBackground(direct, frame.clientRect({337, 416}));
        frame.paint(direct, text, {337, 416}, u"Form Preview", font);
        EXPECT_EQ(direct, composed);
        EXPECT_EQ(text, again.composition->text);

        FrameRequest held = normal;
        held.state = closeHeld;
        const auto pressed = frame.compose(held);
        EXPECT_TRUE(pressed.fresh);
        EXPECT_NE(pressed.composition->pixels, composed);
        FrameRequest retitled = normal;
        retitled.caption = u"Other";
        EXPECT_TRUE(frame.compose(retitled).fresh) << "the caption is part of what is kept";
        frame.forget();
        EXPECT_TRUE(frame.compose(retitled).fresh);
    }
}

TEST_F(Preview, InactiveWindowKeepsTheActiveFrameUnlessTheSkinHasAnother)
{
    const PixelBuffer active = window({198, 157}, {}, {});
    EXPECT_EQ(window({198, 157}, {}, {.active = false}), active);

    // A skin with an inactive left border: only that border changes.
    auto& form = model.elements.front();
    for (auto& p : form.own)
        if (p.name == "m_InactiveFrame")
            std::get<skinctl::PictureSet>(p.value).pictures[0] = {u"b-studio.bmp", {10, 100, 13, 200}, {}};
    frame.forget(); // the kept window was composed from the skin as it was
    const PixelBuffer inactive = window({198, 157}, {}, {.active = false});
    EXPECT_EQ(window({198, 157}, {}, {}), active);
    for (const int y : {0, 80, 156}) { // from column 11 of the inactive picture's rows
        const Pixel p = inactive.at(1, y);
        EXPECT_EQ(p, synthetic::sheetPixel(model, u"b-studio.bmp", 11, greenOf(p))) << y;
        EXPECT_TRUE(greenOf(p) >= 100 && greenOf(p) < 200) << y;
    }
    for (int y = 0; y < 157; ++y)
        for (int x = 3; x < 198; ++x) ASSERT_EQ(inactive.at(x, y), active.at(x, y)) << x << "," << y;
}

TEST_F(Preview, TitleButtonsLightenOnHoverAndDarkenWhenHeld)
{
    const Rect close{182, 7, 193, 18};
    auto brightness = [&](FrameState state) {
        const PixelBuffer image = window({198, 157}, {}, state);
        long sum = 0;
        for (int y = close.top; y < close.bottom; ++y)
            for (int x = close.left; x < close.right; ++x) {
                const Pixel p = image.at(x, y);
                sum += redOf(p) + greenOf(p) + blueOf(p);
            }
        return sum;
    };
    const long normal = brightness({});
    EXPECT_EQ(brightness({.hovered = 5}), normal) << "hovering another button leaves this one alone";
    EXPECT_GT(brightness({.hovered = 1}), normal);
    EXPECT_LT(brightness({.pressed = 1}), normal);
    EXPECT_LT(brightness({.hovered = 1, .pressed = 1}), normal) << "held wins over hovered";
}
