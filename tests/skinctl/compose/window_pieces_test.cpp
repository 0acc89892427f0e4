// The window composed in pieces (its borders and one band of the client area's ground)
// makes the very pixels of the whole composition, in a fraction of its memory, and any part
// of it can be cut out as a control's ground.
#include "skin_fixture.h"
#include "synthetic_skin.h"

#include "skinctl/compose/window_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace skinctl::compose;
using skinctl::Rect;
using skinctl::Size;

namespace {

std::size_t pixelCount(const WindowFrame::Pieces& pieces)
{
    std::size_t n = pieces.band.pixels.size();
    for (const PixelBuffer& piece : pieces.borders) n += piece.pixels.size();
    return n;
}

} // namespace

TEST(WindowPieces, DrawTheWholeCompositionAtEveryScaleAndState)
{
    const skinctl::SkinModel model = synthetic::skin();
    const PreparedSkin skin(model);
    const WindowFrame frame(skin, *windowElement(model));
    // 49/48 and 7/4: ground periods of many rows, and of rows that are not whole tiles.
    for (const Scale scale : {Scale{1, 1}, Scale{5, 4}, Scale{3, 2}, Scale{2, 1}, Scale{49, 48}, Scale{7, 4}})
        for (const FrameState& state : {FrameState{}, FrameState{.hovered = 1}, FrameState{.pressed = 5, .active = false}})
            for (const Size window : {Size{337, 416}, Size{198, 157}}) {
                const FrameRequest request{window, scale, state, u"Form Preview", {}};
                const Composition whole = *frame.compose(request).composition;
                const WindowFrame::ComposedPieces composed = frame.composePieces(request);
                const std::string at = std::to_string(scale.numerator) + "/" + std::to_string(scale.denominator) + " "
                                       + std::to_string(window.width);
                ASSERT_TRUE(composed.fresh) << at;
                const Rect all{0, 0, whole.pixels.width, whole.pixels.height};
                EXPECT_TRUE(WindowFrame::cutOut(*composed.pieces, all) == whole.pixels) << at;
                EXPECT_EQ(composed.pieces->text.size(), whole.text.size()) << at;
                // The calculator's window keeps well under half of its pixels. (The small one
                // at 49/48 has a ground period taller than its client area: one whole piece.)
                if (window.width == 337) {
                    EXPECT_FALSE(composed.pieces->band.empty()) << at;
                    EXPECT_LT(pixelCount(*composed.pieces) * 2, whole.pixels.pixels.size()) << at;
                }
                EXPECT_FALSE(frame.composePieces(request).fresh) << "kept for the same request, " << at;
            }
}

TEST(WindowPieces, CutOutAControlsGroundAcrossBandCopiesAndBorders)
{
    const skinctl::SkinModel model = synthetic::skin();
    const PreparedSkin skin(model);
    const WindowFrame frame(skin, *windowElement(model));
    const FrameRequest request{{337, 416}, Scale{5, 4}, {}, u"", {}};
    const Composition whole = *frame.compose(request).composition;
    const WindowFrame::Pieces& pieces = *frame.composePieces(request).pieces;
    ASSERT_FALSE(pieces.band.empty());
    const std::int32_t seam = pieces.ground.top + pieces.band.height; // where the band starts again
    // Over a seam between two copies of the band; over the left border and the ground; over
    // the window's corner and past it.
    for (const Rect part : {Rect{40, seam - 7, 150, seam + 9}, Rect{0, 100, 30, 140}, Rect{-5, -5, 20, 20}}) {
        const PixelBuffer ground = WindowFrame::cutOut(pieces, part);
        ASSERT_EQ(ground.width, part.width());
        for (std::int32_t y = part.top; y < part.bottom; ++y)
            for (std::int32_t x = part.left; x < part.right; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < whole.pixels.width && y < whole.pixels.height;
                ASSERT_EQ(ground.at(x - part.left, y - part.top), inside ? whole.pixels.at(x, y) : Pixel{0})
                    << x << "," << y;
            }
    }
}

TEST(WindowPieces, OnePieceWhereADecorationReachesIntoTheClientArea)
{
    // A top margin lower than the title bar: its decorations lie over the client area.
    skinctl::SkinModel model = synthetic::skin();
    auto form = std::find_if(model.elements.begin(), model.elements.end(),
                             [](const skinctl::Element& e) { return e.name() == u"Form"; });
    ASSERT_NE(form, model.elements.end());
    skinctl::fixture::set(form->own, "m_rcMargins", Rect{3, 12, 3, 21});
    const PreparedSkin skin(model);
    const WindowFrame frame(skin, *windowElement(model));
    const FrameRequest request{{337, 416}, Scale{5, 4}, {}, u"Form Preview", {}};
    const Composition whole = *frame.compose(request).composition;
    const WindowFrame::Pieces& pieces = *frame.composePieces(request).pieces;
    ASSERT_EQ(pieces.borders.size(), 1u);
    EXPECT_TRUE(pieces.band.empty());
    EXPECT_TRUE(pieces.borders[0] == whole.pixels);
    EXPECT_EQ(pieces.text.size(), whole.text.size());
}
