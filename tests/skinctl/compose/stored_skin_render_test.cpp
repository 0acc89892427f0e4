// The real stored skin composed: its preview against the rectangles of b-studio.bmp, seams
// at every scale, and its button and check box states.
#include "pixel_compare.h"
#include "stored_skin.h"

#include "skinctl/compose/preview.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/toggle.h"
#include "skinctl/compose/window_frame.h"

#include <gtest/gtest.h>

using namespace skinctl::compose;
using compare::mismatches;
using skinctl::Rect;

namespace {

// Pieces drawn 1:1 with blend mode 0 in the 198 x 157 preview.
const compare::SheetPiece pieces[] = {
    {"close button (1)", {182, 7, 193, 18}, 347, 8},
    {"maximize place (4)", {170, 7, 181, 18}, 332, 8},
    {"minimize button (5)", {158, 7, 169, 18}, 316, 8},
    {"top-left corner and capsule start", {0, 0, 9, 26}, 0, 0},
    {"bottom-left corner", {0, 133, 3, 157}, 0, 231},
    {"bottom border start", {3, 136, 14, 157}, 3, 234},
    {"bottom-right corner", {195, 139, 198, 157}, 366, 237},
    {"caption bar start", {47, 0, 61, 6}, 100, 0},
};

struct StoredSkin : ::testing::Test {
    skinctl::SkinModel model = stored::skin();
    PreparedSkin skin{model};
    const PixelBuffer* sheet = skin.image(u"b-studio.bmp");
};

} // namespace

TEST_F(StoredSkin, PreviewPiecesComeFromTheirSheetRectangles)
{
    ASSERT_NE(sheet, nullptr);
    const PixelBuffer preview = composePreview(skin).pixels;
    ASSERT_EQ(preview.width, 198);
    ASSERT_EQ(preview.height, 157);
    for (const auto& p : pieces) EXPECT_EQ(mismatches(preview, p.inWindow, *sheet, p.sheetX, p.sheetY), 0) << p.what;
    // The orb (blend mode 1) goes over the capsule copied beneath it from the same place.
    for (int y = 7; y < 19; ++y)
        for (int x = 9; x < 21; ++x)
            ASSERT_EQ(preview.at(x, y), compare::over(sheet->at(x, y), sheet->at(x, y))) << x << "," << y;
}

TEST_F(StoredSkin, WindowIsOpaqueAtEveryScaleButForTheCurvedCorner)
{
    const WindowFrame frame(skin, *windowElement(model));
    for (const Scale scale : {Scale{1, 1}, Scale{5, 4}, Scale{3, 2}, Scale{2, 1}})
        for (const FrameState state : {FrameState{}, FrameState{.hovered = 1}, FrameState{.pressed = 5, .active = false}}) {
            const PixelBuffer& window = frame.compose(FrameRequest{{337, 416}, scale, state, u"x", {}}).composition->pixels;
            // A device pixel more at fractional scales: the kept capsule slice is made at a whole
            // device pixel, so its curve may lie one device pixel further in.
            const int corner = scale.device(8) + (scale.denominator == 1 ? 0 : 1);
            int seeThrough = 0;
            for (int y = 0; y < window.height; ++y)
                for (int x = 0; x < window.width; ++x)
                    seeThrough += (x >= corner || y >= corner) && alphaOf(window.at(x, y)) != 255;
            EXPECT_EQ(seeThrough, 0) << "scale " << scale.numerator << "/" << scale.denominator;
            EXPECT_EQ(alphaOf(window.at(0, 0)), 0);
        }
}

TEST_F(StoredSkin, DisabledCheckBoxAndButtonStates)
{
    const skinctl::Element& check = *skin.element(u"Check Box");
    auto toggle = [&](ToggleState state) {
        PixelBuffer out = PixelBuffer::sized(80, 16, Scale{});
        std::vector<TextRun> text;
        paintToggle(out, text, skin, check, Rect{0, 0, 80, 16}, false, state, u"CheckBox", {});
        return out;
    };
    EXPECT_EQ(toggle(ToggleState::Disabled), toggle(ToggleState::GreyedNormal));
    EXPECT_NE(toggle(ToggleState::Disabled), toggle(ToggleState::Normal));

    const skinctl::Element& button = *skin.element(u"Button");
    auto run = [&](ButtonState state) {
        return composeButton(skin, button, {90, 30}, {}, state, u"جمع", {}).text.at(0);
    };
    EXPECT_EQ(run({}).colour, skinctl::Colour::rgb(248, 239, 211));
    EXPECT_EQ(run({.hovered = true}).colour, skinctl::Colour::rgb(253, 248, 238));
    EXPECT_NE(run({.focused = true}).effect, 0);
    EXPECT_NE(composeButtonFace(skin, button, {90, 30}, {}, {.focused = true}),
              composeButtonFace(skin, button, {90, 30}, {}, {}));
}
