// Where the decorations of "Form" land for a window size, by anchors and offsets, and
// which title-bar button takes the pointer where.
#include "synthetic_skin.h"

#include "skinctl/compose/window_frame.h"

#include <gtest/gtest.h>

using namespace skinctl::compose;
using skinctl::Rect;
using skinctl::Size;

namespace {

struct Case {
    Size window;
    std::size_t index; // in drawing order: child 1, its caption place, then children 2..9
    Rect expected;
};

const Size narrow{198, 157}, wide{337, 416};

const Case cases[] = {
    {narrow, 0, {47, 0, 195, 27}},    {narrow, 1, {69, 6, 150, 19}},
    {narrow, 2, {36, 136, 195, 157}}, {narrow, 3, {182, 7, 193, 18}},
    {narrow, 4, {0, 26, 3, 54}},      {narrow, 5, {195, 27, 198, 61}},
    {narrow, 6, {170, 7, 181, 18}},   {narrow, 7, {158, 7, 169, 18}},
    {narrow, 8, {9, 7, 21, 19}},      {narrow, 9, {29, 0, 47, 27}},
    // Wider and taller: right-anchored pieces keep their distance from the right edge,
    // the caption bar and the bottom strip stretch, the bottom strip follows the bottom.
    {wide, 0, {47, 0, 334, 27}},      {wide, 1, {69, 6, 289, 19}},
    {wide, 2, {36, 395, 334, 416}},   {wide, 3, {321, 7, 332, 18}},
    {wide, 4, {0, 26, 3, 54}},        {wide, 5, {334, 27, 337, 61}},
    {wide, 6, {309, 7, 320, 18}},     {wide, 7, {297, 7, 308, 18}},
    {wide, 8, {9, 7, 21, 19}},        {wide, 9, {29, 0, 47, 27}},
};

struct WindowLayout : ::testing::Test {
    skinctl::SkinModel model = synthetic::skin();
    PreparedSkin skin{model};
    WindowFrame frame{skin, *windowElement(model)};
};

} // namespace

TEST_F(WindowLayout, DecorationsFollowAnchorsAndOffsets)
{
    for (const Case& c : cases) {
        const auto placed = frame.decorations(c.window);
        ASSERT_EQ(placed.size(), 10u);
        EXPECT_EQ(placed[c.index].place, c.expected) << c.window.width << "x" << c.window.height << " decoration "
                                                     << c.index;
    }
}

TEST_F(WindowLayout, TitleButtonsCaptionAndClientArea)
{
    std::vector<std::pair<std::int32_t, Rect>> buttons;
    for (const auto& b : frame.titleButtons(narrow)) buttons.emplace_back(b.type, b.place);
    const std::vector<std::pair<std::int32_t, Rect>> expected{
        {1, {182, 7, 193, 18}}, {4, {170, 7, 181, 18}}, {5, {158, 7, 169, 18}}, {7, {9, 7, 21, 19}}};
    EXPECT_EQ(buttons, expected);

    EXPECT_EQ(frame.captionPlace(wide), (Rect{69, 6, 289, 19}));
    EXPECT_EQ(frame.clientRect(wide), (Rect{3, 29, 334, 395}));
    EXPECT_EQ(frame.margins(), (skinctl::Edges{3, 29, 3, 21}));
}

TEST_F(WindowLayout, TitleButtonHitAreasAreTheirPlaces)
{
    struct Hit {
        std::int32_t x, y;
        std::optional<std::int32_t> type;
    };
    const Hit hits[] = {
        {321, 7, 1},  {331, 17, 1},          {332, 17, std::nullopt}, {321, 18, std::nullopt}, // close's corners
        {320, 10, std::nullopt},              {309, 10, 4}, {297, 10, 5}, {9, 7, 7}, {20, 18, 7},
        {100, 12, std::nullopt},              {-1, -1, std::nullopt},
    };
    for (const Hit& h : hits) EXPECT_EQ(frame.titleButtonAt(wide, h.x, h.y), h.type) << h.x << "," << h.y;
}
