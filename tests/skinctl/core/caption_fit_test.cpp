// The rule that fits a caption to its box, with a made-up caption whose ink grows with its
// size: what every face of the program relies on, whatever measures its text.
#include "skinctl/core/caption_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using skinctl::CaptionFit;
using skinctl::CaptionInk;

// A caption in a 100 x 20 box: its ink `wide` and `high` times its size, starting `lead`
// times its size from the box's left and `rise` times its size above its top.
struct Caption {
    double wide, high, lead, rise;
    int measured = 0;
    CaptionInk at(double size, int dx, int dy)
    {
        ++measured;
        const double left = lead * size + dx, top = -rise * size + dy;
        return {left, top, left + wide * size, top + high * size, wide * size};
    }
};

TEST(CaptionFit, KeepsMovesOrShrinksAsTheBoxRequires)
{
    const struct {
        const char* what;
        Caption caption;
        double minSize, maxSize; // the fitted size, for a designed size of 10
        bool moved;
    } cases[] = {
        {"fits as designed", {8, 1.5, 0.1, 0}, 10, 10, false},
        {"a quarter too wide: shrunk to fit, not further", {12.5, 1.5, 0, 0}, 7.2, 8, false},
        {"too tall", {5, 2.5, 0, 0}, 7.2, 8, false},
        {"ink above the box, room below: moved down", {8, 1.5, 0, 0.2}, 10, 10, true},
        {"ink past the right edge, room on the left: moved left", {9, 1.5, 1.5, 0}, 10, 10, true},
        {"ink above the box and too tall: shrunk, then moved", {5, 2.5, 0, 0.2}, 6, 8, true},
    };
    for (auto c : cases) {
        const CaptionFit fit = skinctl::fitCaption(
            10, 100, 20, [&](double size, int dx, int dy) { return c.caption.at(size, dx, dy); });
        EXPECT_GE(fit.pixelSize, c.minSize) << c.what;
        EXPECT_LE(fit.pixelSize, c.maxSize) << c.what;
        EXPECT_EQ(fit.dx != 0 || fit.dy != 0, c.moved) << c.what;
        EXPECT_TRUE(skinctl::fitsBox(c.caption.at(fit.pixelSize, fit.dx, fit.dy), 100, 20)) << c.what;
    }
}

TEST(CaptionFit, EndsWhereNothingFits)
{
    // Ink always past the box's top, whatever its size and move: the rule gives up at the
    // smallest size after a bounded number of measurements.
    int measured = 0;
    const CaptionFit fit = skinctl::fitCaption(10, 100, 20, [&](double size, int, int) {
        ++measured;
        return CaptionInk{0, -1, 50, 5, size};
    }, 4);
    EXPECT_GE(fit.pixelSize, 4);
    EXPECT_LT(measured, 40);
}

} // namespace
