// Where the decorations of "Form" land for a window size, by anchors and offsets.
#include "synthetic_skin.h"

#include "skinctl/draw/window_frame.h"

#include <gtest/gtest.h>

using namespace skinctl::draw;

namespace {

struct Case {
    QSize window;
    std::size_t index; // in drawing order: child 1, its caption place, then children 2..9
    QRect expected;    // as left, top, right (exclusive), bottom (exclusive)
};

QRect ltrb(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

const QSize narrow(198, 157), wide(337, 416);

const Case cases[] = {
    {narrow, 0, ltrb(47, 0, 195, 27)},    {narrow, 1, ltrb(69, 6, 150, 19)},
    {narrow, 2, ltrb(36, 136, 195, 157)}, {narrow, 3, ltrb(182, 7, 193, 18)},
    {narrow, 4, ltrb(0, 26, 3, 54)},      {narrow, 5, ltrb(195, 27, 198, 61)},
    {narrow, 6, ltrb(170, 7, 181, 18)},   {narrow, 7, ltrb(158, 7, 169, 18)},
    {narrow, 8, ltrb(9, 7, 21, 19)},      {narrow, 9, ltrb(29, 0, 47, 27)},
    // Wider and taller: right-anchored pieces keep their distance from the right edge,
    // the caption bar and the bottom strip stretch, the bottom strip follows the bottom.
    {wide, 0, ltrb(47, 0, 334, 27)},      {wide, 1, ltrb(69, 6, 289, 19)},
    {wide, 2, ltrb(36, 395, 334, 416)},   {wide, 3, ltrb(321, 7, 332, 18)},
    {wide, 4, ltrb(0, 26, 3, 54)},        {wide, 5, ltrb(334, 27, 337, 61)},
    {wide, 6, ltrb(309, 7, 320, 18)},     {wide, 7, ltrb(297, 7, 308, 18)},
    {wide, 8, ltrb(9, 7, 21, 19)},        {wide, 9, ltrb(29, 0, 47, 27)},
};

} // namespace

TEST(WindowLayout, DecorationsFollowAnchorsAndOffsets)
{
    const auto model = synthetic::skin();
    const PreparedSkin skin(model);
    const WindowFrame frame(skin, *windowElement(model));
    for (const Case& c : cases) {
        const auto placed = frame.decorations(c.window);
        ASSERT_EQ(placed.size(), 10u);
        EXPECT_EQ(placed[c.index].place, c.expected) << c.window.width() << "x" << c.window.height()
                                                      << " decoration " << c.index;
    }
}

TEST(WindowLayout, TitleButtonsCaptionAndClientArea)
{
    const auto model = synthetic::skin();
    const PreparedSkin skin(model);
    const WindowFrame frame(skin, *windowElement(model));

    std::vector<std::pair<std::int32_t, QRect>> buttons;
    for (const auto& b : frame.titleButtons(narrow)) buttons.emplace_back(b.type, b.place);
    const std::vector<std::pair<std::int32_t, QRect>> expected{
        {1, ltrb(182, 7, 193, 18)}, {4, ltrb(170, 7, 181, 18)}, {5, ltrb(158, 7, 169, 18)}, {7, ltrb(9, 7, 21, 19)}};
    EXPECT_EQ(buttons, expected);

    EXPECT_EQ(frame.captionPlace(wide), ltrb(69, 6, 289, 19));
    EXPECT_EQ(frame.clientRect(wide), QRect(3, 29, 331, 366));
}
