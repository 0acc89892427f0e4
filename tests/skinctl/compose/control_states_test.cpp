// States of push buttons, toggles, tabs and labels, and the scroll bar's geometry.
#include "pixel_compare.h"
#include "skin_fixture.h"
#include "synthetic_skin.h"

#include "skinctl/compose/label.h"
#include "skinctl/compose/panels.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/scroll_bar.h"
#include "skinctl/compose/toggle.h"

#include <gtest/gtest.h>

#include <set>

using namespace skinctl::compose;
using compare::mismatches;
using skinctl::Colour;
using skinctl::Rect;
using skinctl::Size;

namespace {

// Checks how controls are drawn and laid out by composing them from a synthetic skin and comparing
// the pixels, text runs and rectangles with expected ones. Painting gives two separate results:
// faces and indicators go into a pixel buffer, while captions come back as text runs with colour,
// effect, alignment and box, so the tests examine the two apart. A shared fixture supplies the
// skin, a button and a check box; elements the skin lacks are built inside the test that needs
// them. Expected pixels come from the skin's images, from a second composition or from integer
// formulas, so truncation is part of what is checked.
const Colour normalCaption = Colour::rgb(248, 239, 211), highlightCaption = Colour::rgb(253, 248, 238),
             disabledCaption = Colour::rgb(192, 192, 192);
const FontRequest bigFont{u"Amiri", 22, 700};

// Members are initialised in declaration order, so the model has to come before the skin prepared
// from it, and the skin before the element references looked up in it. The synthetic skin must
// contain both names, as the lookups are dereferenced at once.
struct Controls : ::testing::Test {
    skinctl::SkinModel model = synthetic::skin();
    PreparedSkin skin{model};
    const skinctl::Element& button = *skin.element(u"Button");
    const skinctl::Element& check = *skin.element(u"Check Box");
    const Size box{120, 40};

    // Fixes the caption, font and box, so two results can differ only through state and scale.
    Composition compose(ButtonState state, Scale scale = {})
    {
        return composeButton(skin, button, box, scale, state, u"جمع", bigFont);
    }
    // Drops the text runs, so comparing two results compares pixels alone; a test that needs the
    // caption's box calls paintToggle itself.
    PixelBuffer checkBox(ToggleState state, bool rightToLeft = false)
    {
        PixelBuffer out = PixelBuffer::sized(100, 20, Scale{});
        std::vector<TextRun> text;
        paintToggle(out, text, skin, check, Rect{0, 0, 100, 20}, rightToLeft, state, u"CheckBox", FontRequest{});
        return out;
    }
};

// Pixels of exactly that colour.
int count(const PixelBuffer& image, Colour c)
{
    int n = 0;
    for (const Pixel p : image.pixels) n += p == pixel(c.red(), c.green(), c.blue(), 255);
    return n;
}

} // namespace

TEST_F(Controls, ButtonCaptionStyleFollowsTheState)
{
    struct Case {
        const char* what;
        ButtonState state;
        Colour colour;
        std::int32_t effect;
    };
    // Rows with several flags set pin the precedence. Styles replace one another rather than add
    // up: hovered plus focused gives the halo without the shadow, and disabled leaves no effect
    // even with both flags on.
    const Case cases[] = {
        {"normal", {}, normalCaption, 0},
        {"default has no style of its own", {.isDefault = true}, normalCaption, 0},
        {"focused: shadow", {.focused = true}, normalCaption, effectShadow},
        {"hovered: halo", {.hovered = true}, highlightCaption, effectHalo},
        {"hovered wins over focused", {.focused = true, .hovered = true}, highlightCaption, effectHalo},
        {"pressed borrows nothing of its own", {.pressed = true}, normalCaption, 0},
        {"pressed while hovered borrows the hovered look", {.pressed = true, .hovered = true}, highlightCaption, effectHalo},
        {"disabled wins over everything", {.enabled = false, .focused = true, .hovered = true}, disabledCaption, 0},
    };
    for (const Case& c : cases) {
        const Composition composed = compose(c.state);
        // Fatal, because the next line refers to text[0], which does not exist when no run was
        // composed.
        ASSERT_EQ(composed.text.size(), 1u) << c.what;
        const TextRun& run = composed.text[0];
        EXPECT_EQ(run.text, u"جمع") << c.what;
        EXPECT_EQ(run.colour, c.colour) << c.what;
        EXPECT_EQ(run.effect, c.effect) << c.what;
        EXPECT_EQ(run.font, bigFont) << c.what;
        EXPECT_EQ(run.align, skinctl::align::hcenter | skinctl::align::vcenter) << c.what;
    }
    EXPECT_TRUE(compose({}).text.front().clip);
    EXPECT_TRUE(composeButton(skin, button, box, {}, {}, u"", bigFont).text.empty()) << "no run for no caption";
}

TEST_F(Controls, FocusDrawsADottedRingInsideTheFaceUnlessDisabled)
{
    // The unfocused button is the reference: whatever differs from it must be the ring, so a stray
    // pixel elsewhere fails as surely as a wrong colour on the ring.
    const PixelBuffer normal = compose({}).pixels, focused = compose({.focused = true}).pixels;
    // The ring, in the caption colour, on the rectangle 4 pixels in: from (4, 4) to (115, 35).
    std::set<std::pair<int, int>> ring;
    for (int y = 0; y < focused.height; ++y)
        for (int x = 0; x < focused.width; ++x)
            if (focused.at(x, y) != normal.at(x, y)) {
                EXPECT_EQ(focused.at(x, y), pixel(248, 239, 211, 255)) << x << "," << y;
                // The far edges are the last pixels inside the inset: 120 - 1 - 4 = 115 across and
                // 40 - 1 - 4 = 35 down.
                EXPECT_TRUE(x == 4 || x == 115 || y == 4 || y == 35) << "off the ring at " << x << "," << y;
                ring.emplace(x, y);
            }
    // Counts each corner once: the sides are 115 - 4 = 111 and 35 - 4 = 31 steps long, 284 pixels
    // in all. Rounded up, a third of that is (284 + 2) / 3 = 95 dots.
    const int perimeter = 2 * (111 + 31);
    EXPECT_EQ(int(ring.size()), (perimeter + 2) / 3) << "one pixel in three";
    // Pins the phase as well as the spacing: dots at x = 5 and 8 with a gap of two between them.
    // The count alone would accept a pattern shifted by a pixel.
    EXPECT_TRUE(ring.count({5, 4}) && !ring.count({6, 4}) && !ring.count({7, 4}) && ring.count({8, 4}));
    EXPECT_EQ(compose({.enabled = false, .focused = true}).pixels, compose({.enabled = false}).pixels);
    // At 2 the pen is a layout pixel wide and each dot a layout pixel long with square ends
    // half a pixel out, as the Qt painter strokes it: the first dot covers device pixels
    // 7..10 of rows 7 and 8, the next starts at 13.
    const PixelBuffer twice = compose({.focused = true}, Scale{2, 1}).pixels, plain = compose({}, Scale{2, 1}).pixels;
    const Pixel ringColour = pixel(248, 239, 211, 255);
    for (const int x : {7, 8, 9, 10, 13})
        for (const int y : {7, 8}) EXPECT_EQ(twice.at(x, y), ringColour) << x << "," << y;
    // Gaps are compared with the unfocused picture, since the face shows through them. Columns 11
    // and 12 lie between two dots; rows 6 and 9 bound the two-pixel pen above and below.
    for (const auto& [x, y] : {std::pair{11, 7}, {12, 8}, {10, 9}, {10, 6}}) EXPECT_EQ(twice.at(x, y), plain.at(x, y)) << x << "," << y;
}

TEST_F(Controls, PressedButtonShowsTheClick)
{
    const Composition pressed = compose({.pressed = true});
    const Composition normal = compose({});
    // The skin names no pressed picture: the normal face moves one pixel and darkens.
    EXPECT_EQ(alphaOf(pressed.pixels.at(0, 0)), 0);
    // The face has moved by (1, 1), so pressed pixel (1, 1) is the darkened form of normal pixel
    // (0, 0); the row and column it left are transparent.
    const Pixel face = normal.pixels.at(0, 0), pushed = pressed.pixels.at(1, 1);
    EXPECT_EQ(redOf(pushed), redOf(face) * 7 / 10);
    EXPECT_EQ(blueOf(pushed), blueOf(face) * 7 / 10);
    EXPECT_EQ(pressed.text.front().box, (Rect{1, 1, 121, 41})) << "the caption moves with the face";
    EXPECT_EQ(normal.text.front().box, (Rect{0, 0, 120, 40}));
}

TEST_F(Controls, ButtonFacesAreKeptPerStateSizeAndScale)
{
    const ButtonFaces faces(skin);
    // Keeps the address, not a copy: the second request must return the same buffer, which shows
    // that the face was kept and not composed again.
    const PixelBuffer* hovered = &faces.face(button, box, {}, {.hovered = true});
    EXPECT_EQ(&faces.face(button, box, {}, {.hovered = true}), hovered);
    EXPECT_EQ(*hovered, composeButtonFace(skin, button, box, {}, {.hovered = true}));
    const PixelBuffer& scaled = faces.face(button, box, Scale{3, 2}, {.hovered = true});
    EXPECT_EQ(scaled.width, 180);
    EXPECT_EQ(scaled, composeButtonFace(skin, button, box, Scale{3, 2}, {.hovered = true}));
    // Asked for after the hovered face of the same size and scale, so a key that ignored the state
    // would return the wrong picture here.
    EXPECT_EQ(faces.face(button, box, {}, {.focused = true}), composeButtonFace(skin, button, box, {}, {.focused = true}));
}

TEST_F(Controls, DisabledCheckBoxShowsTheGreyedNormalPicture)
{
    const PixelBuffer disabled = checkBox(ToggleState::Disabled);
    EXPECT_EQ(disabled, checkBox(ToggleState::GreyedNormal));
    EXPECT_NE(disabled, checkBox(ToggleState::Normal));
    // The 14 x 14 indicator is centred in the height of 20: (20 - 14) / 2 = 3 pixels above it.
    EXPECT_EQ(mismatches(disabled, {0, 3, 14, 17}, *skin.image(u"checkboxes.tga"), 18, 1), 0);
    // Right to left the indicator sits at the right edge, the caption to its left.
    const PixelBuffer mirrored = checkBox(ToggleState::Disabled, true);
    // The same picture, not a flipped one, moved to 100 - 14 = 86.
    EXPECT_EQ(mismatches(mirrored, {86, 3, 100, 17}, *skin.image(u"checkboxes.tga"), 18, 1), 0);
    PixelBuffer out = PixelBuffer::sized(100, 20, Scale{});
    std::vector<TextRun> text;
    paintToggle(out, text, skin, check, Rect{0, 0, 100, 20}, true, ToggleState::Normal, u"CheckBox", FontRequest{});
    ASSERT_EQ(text.size(), 1u);
    // The caption ends at 82, which leaves 4 pixels before the indicator at 86.
    EXPECT_EQ(text[0].box, (Rect{0, 0, 82, 20}));
}

TEST(ToggleStates, ChosenFromCheckHoverAndEnabled)
{
    struct Case {
        Check check;
        bool hovered, enabled;
        ToggleState expected;
    };
    // Hover changes the look only of an enabled box that is checked or unchecked. A partial check
    // and a disabled checked box share GreyedSelected, so the picture alone does not tell them
    // apart.
    const Case cases[] = {
        {Check::Unchecked, false, true, ToggleState::Normal},
        {Check::Checked, false, true, ToggleState::Selected},
        {Check::Unchecked, true, true, ToggleState::HighlightedNormal},
        {Check::Checked, true, true, ToggleState::HighlightedSelected},
        {Check::Partial, true, true, ToggleState::GreyedSelected},
        {Check::Unchecked, true, false, ToggleState::Disabled},
        {Check::Checked, false, false, ToggleState::GreyedSelected},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toggleState(c.check, c.hovered, c.enabled), c.expected)
            << int(c.check) << " hovered " << c.hovered << " enabled " << c.enabled;
}

TEST_F(Controls, LabelIsOneUnclippedRunInTheLabelStyle)
{
    // The synthetic skin has no "Label": the text sits at the top leading corner in navy.
    TextRun run = labelRun(skin, Rect{150, 0, 190, 30}, Scale{3, 2}, u"بسم الله", bigFont);
    EXPECT_FALSE(run.clip);
    EXPECT_EQ(run.colour, navy);
    EXPECT_EQ(run.align, skinctl::align::left | skinctl::align::top);
    EXPECT_EQ(run.box, (Rect{225, 0, 285, 45}));
    EXPECT_EQ(run.layoutBox, (Rect{150, 0, 190, 30}));

    // A "Label" whose colour is 0 ("not given") is navy too; its alignment and effect hold.
    skinctl::Element label = skinctl::fixture::defaultElement(skinctl::Kind::Static);
    skinctl::fixture::set(label.common, "m_bstrName", skinctl::Text{u"Label"});
    skinctl::fixture::pictures(label, "m_Normal").texts[0] =
        skinctl::TextStyle{true, Colour{}, skinctl::align::right | skinctl::align::vcenter, effectHalo, Colour::rgb(1, 2, 3)};
    model.elements.push_back(label);
    // A second skin is prepared after the element was added; the fixture's own skin was built from
    // the model without it.
    const PreparedSkin withLabel(model);
    run = labelRun(withLabel, Rect{0, 0, 40, 30}, {}, u"x", bigFont);
    EXPECT_EQ(run.colour, navy);
    EXPECT_EQ(run.align, skinctl::align::right | skinctl::align::vcenter);
    EXPECT_EQ(run.effect, effectHalo);
    EXPECT_EQ(run.effectColour, Colour::rgb(1, 2, 3));
}

TEST_F(Controls, TabsFallBackToTheNormalLook)
{
    skinctl::Element tab = skinctl::fixture::defaultElement(skinctl::Kind::Tab);
    // The piece is 66 x 30, the size of the target, so the normal tab is an unstretched copy and
    // can be compared pixel for pixel with the sheet.
    skinctl::fixture::pictures(tab, "m_Normal").pictures[0] = {u"b-studio.bmp", {36, 185, 102, 215}, {7, 7, 8, 6}};
    const Rect where{0, 0, 66, 30};
    auto draw = [&](TabLook look, std::vector<TextRun>& text) {
        PixelBuffer out = PixelBuffer::sized(66, 30, Scale{});
        paintTab(out, text, skin, tab, where, look, u"1", FontRequest{});
        return out;
    };
    std::vector<TextRun> normalText, selectedText, disabledText;
    const PixelBuffer normal = draw(TabLook::Normal, normalText);
    EXPECT_EQ(mismatches(normal, where, *skin.image(u"b-studio.bmp"), 36, 185), 0);
    const PixelBuffer selected = draw(TabLook::Selected, selectedText);
    // Moves a third of the way to white in integer steps: a red of 100 would become 100 + 155 / 3
    // = 151.
    EXPECT_EQ(redOf(selected.at(30, 15)), redOf(normal.at(30, 15)) + (255 - redOf(normal.at(30, 15))) / 3)
        << "a selected tab without a picture of its own is lightened";
    EXPECT_EQ(draw(TabLook::Hovered, normalText), normal);
    draw(TabLook::Disabled, disabledText);
    EXPECT_EQ(normalText.front().colour, navy);
    EXPECT_EQ(disabledText.front().colour, Colour::rgb(128, 128, 128));
}

TEST_F(Controls, ScrollBarThumbFollowsPositionAndPage)
{
    const skinctl::Element& bar = *skin.element(u"HScrollBar");
    const Rect where{0, 0, 136, 13}; // arrows 16 each, track 104
    struct Case {
        ScrollValues values;
        Rect thumb;
    };
    // Thumb length is track * page / positions, truncated: 104 * 10 / 21 = 49. The last reachable
    // position is max - page + 1, here 11, and the thumb then spans 71 to 120. With 1001 positions
    // the length would truncate to 0, so it is held at 8 and the offset becomes (104 - 8) * 500 /
    // 1000 = 48. The widest range has 2^32 positions, more than 32 bits can hold, and gives a
    // length of 51.
    const Case cases[] = {
        {{0, 20, 10, 0}, {16, 0, 65, 13}},    // page 10 of 21 positions
        {{0, 20, 10, 11}, {71, 0, 120, 13}},  // the last position reaches the far arrow
        {{0, 20, 10, 5}, {41, 0, 90, 13}},    // the preview's values: 16 + (104 - 49) * 5 / 11
        {{0, 20, 10, 99}, {71, 0, 120, 13}},  // beyond the range: clamped
        {{5, 5, 1, 5}, {16, 0, 120, 13}},     // a single position fills the track
        {{0, 1000, 1, 500}, {64, 0, 72, 13}}, // tiny page: the thumb keeps a grip
        {{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}, {16, 0, 67, 13}}, // the widest range does not overflow
    };
    for (const Case& c : cases) {
        const ScrollBarParts parts = scrollBarParts(skin, bar, where, c.values);
        EXPECT_EQ(parts.thumb, c.thumb) << c.values.min << ".." << c.values.max << " page " << c.values.page << " pos "
                                        << c.values.pos;
        EXPECT_EQ(parts.less, (Rect{0, 0, 16, 13}));
        EXPECT_EQ(parts.more, (Rect{120, 0, 136, 13}));
    }
    // Too short for both arrows: they share the length and the track is empty.
    const ScrollBarParts squeezed = scrollBarParts(skin, bar, Rect{0, 0, 21, 13}, {0, 20, 10, 5});
    EXPECT_EQ(squeezed.less, (Rect{0, 0, 10, 13}));
    EXPECT_EQ(squeezed.more, (Rect{10, 0, 21, 13}));
    EXPECT_EQ(squeezed.thumb.width(), 0);
}
