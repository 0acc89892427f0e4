// Where the window and its popups go on a work area.
#include "skinctl/core/placement.h"

#include <gtest/gtest.h>

using skinctl::Rect;
using skinctl::Size;

TEST(Placement, TheWindowIsCentredAndItsTitleBarStaysOnTheWorkArea)
{
    struct Case {
        const char* name;
        Size window;
        Rect work;
        Rect expected;
    };
    // Half the free space is added to the work area's origin, fractions dropped: (1280 - 337) / 2
    // gives 471, and on the left screen -1920 + 791 gives -1129. Negative free space is not used:
    // (800 - 832) / 2 would put the top at -16, so it stays at 0.
    const Case cases[] = {
        {"fits: centred", {337, 416}, {0, 0, 1280, 800}, {471, 192, 808, 608}},
        {"fits, work area below a panel", {337, 416}, {0, 30, 1280, 800}, {471, 207, 808, 623}},
        {"scale 2 on 1280 x 800: taller, top kept on it", {674, 832}, {0, 0, 1280, 800}, {303, 0, 977, 832}},
        {"taller than a work area off the origin", {674, 832}, {0, 40, 1280, 760}, {303, 40, 977, 872}},
        {"wider and taller: top-left corner on it", {1400, 900}, {100, 50, 1380, 850}, {100, 50, 1500, 950}},
        {"second screen on the left", {337, 416}, {-1920, 0, 0, 1080}, {-1129, 332, -792, 748}},
        {"exactly the work area", {1280, 800}, {0, 0, 1280, 800}, {0, 0, 1280, 800}},
    };
    for (const Case& c : cases) EXPECT_EQ(skinctl::centredOnWorkArea(c.window, c.work), c.expected) << c.name;
}

TEST(Placement, APopupOpensLeftwardsBelowItsAnchorAndFlipsWhereThereIsNoRoom)
{
    struct Case {
        const char* name;
        std::int32_t x, y;
        Rect expected;
    };
    const Rect work{0, 0, 1280, 800};
    const Size menu{120, 100};
    // The anchor is normally the popup's top right corner: 500 - 120 gives 380. At x 60 that would
    // be -60, so x becomes the left edge. At y 750 the bottom would be 850, so y becomes the
    // bottom edge. From x 1400 the popup would span 1280 to 1400 and is moved back to end at 1280.
    const Case cases[] = {
        {"room on the left", 500, 300, {380, 300, 500, 400}},
        {"no room on the left: opens to the right", 60, 300, {60, 300, 180, 400}},
        {"no room below: opens above", 500, 750, {380, 650, 500, 750}},
        {"at the right edge, flipped and kept on", 1275, 300, {1155, 300, 1275, 400}},
        {"right of the work area: pulled in", 1400, 300, {1160, 300, 1280, 400}},
    };
    for (const Case& c : cases) EXPECT_EQ(skinctl::popupPlace(menu, c.x, c.y, work), c.expected) << c.name;
}
