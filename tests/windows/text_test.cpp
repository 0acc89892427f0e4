// Shaped captions drawn into a 32-bit DIB section under the embedded font; the pixels
// show where the ink landed.
#include "skinctl/win32/embedded_font.h"
#include "skinctl/win32/embedded_font_resource.h"
#include "skinctl/win32/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using skinctl::Colour;
using skinctl::TextStyle;
namespace align = skinctl::align;
using skinctl::win32::drawText;
using skinctl::win32::measureText;

// The boxes the tests draw into lie wholly within this canvas, with at least 10 pixels to spare on
// each side, so ink that strays past a box still lands where ink() can see it.
constexpr int canvasWidth = 400, canvasHeight = 120;
const std::u16string title = u"الحاسبة الزهلوفية";

// Starts inside out, left at 400 and right at -1, so the first inked pixel sets all four edges
// through min and max. A canvas with no ink keeps right at -1, which is what any() tests.
struct Ink {
    int left = canvasWidth, top = canvasHeight, right = -1, bottom = -1; // inclusive
    bool any() const { return right >= 0; }
};

// A white canvas with the embedded face selected, as a label's text would be drawn.
class Canvas {
public:
    explicit Canvas(double pointSize = 20)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = canvasWidth;
        // With 32-bit pixels a row needs no padding, so row y starts at pixels_[y * canvasWidth].
        info.bmiHeader.biHeight = -canvasHeight; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        // The pixel memory belongs to the bitmap: pixels_ is valid until bitmap_ is deleted and is
        // not freed by itself.
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        font_ = skinctl::win32::createEmbeddedFont(pointSize, 96);
        oldFont_ = SelectObject(dc_, font_);
        clear();
    }
    // A copy would hold the same GDI handles and delete them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas()
    {
        // GDI does not delete a font or bitmap while a DC has it selected, so the original objects
        // go back in first and the DC is deleted last.
        SelectObject(dc_, oldFont_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(font_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC dc() const { return dc_; }
    // Only the pixels are reset; the font and the DC's settings stay, so one canvas can serve
    // several drawings in turn.
    void clear() { std::fill(pixels_, pixels_ + canvasWidth * canvasHeight, 0x00ffffffu); }
    std::uint32_t at(int x, int y) const
    {
        // GDI may batch its drawing calls. Reading the section's memory directly needs the batch
        // flushed first, or the latest text could be missing.
        GdiFlush();
        // The mask drops the top byte, which carries no colour in a BI_RGB bitmap, so comparisons
        // with white do not depend on it.
        return pixels_[y * canvasWidth + x] & 0xffffffu; // 0xRRGGBB
    }
    // A snapshot of the canvas, row by row from the top. Unlike at(), it leaves the top byte of
    // each pixel as stored.
    std::vector<std::uint32_t> pixels() const
    {
        GdiFlush();
        return {pixels_, pixels_ + canvasWidth * canvasHeight};
    }

    // Every pixel that is no longer the white background.
    Ink ink() const
    {
        // Grows the bounds pixel by pixel: ink at (50, 30) and (60, 28) gives left 50, right 60,
        // top 28, bottom 30. Faint antialiased pixels count too, since anything but pure white is
        // ink.
        Ink ink;
        for (int y = 0; y < canvasHeight; ++y)
            for (int x = 0; x < canvasWidth; ++x)
                if (at(x, y) != 0xffffffu) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

// Builds a style that is marked present; by default the text is black with effect 0, which the
// effects test expects to draw nothing extra.
TextStyle style(std::int32_t alignment, Colour colour = Colour::rgb(0, 0, 0), std::int32_t effect = 0,
                Colour effectColour = {})
{
    TextStyle s;
    s.present = true;
    s.align = alignment;
    s.colour = colour;
    s.effect = effect;
    s.effectColour = effectColour;
    return s;
}

// 320 by 80 pixels, centred on (200, 60). As in any RECT, right and bottom are exclusive, while
// the edges in Ink are inclusive.
const RECT box{40, 20, 360, 100};

TEST(EmbeddedFont, IsTheFaceTheCanvasDrawsWith)
{
    Canvas canvas;
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(canvas.dc(), LF_FACESIZE, face);
    EXPECT_STREQ(face, skinctl::win32::embeddedFontFace);

    // The font GDI realised is the very file in the program, not an installed namesake.
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC resource =
        FindResourceW(module, MAKEINTRESOURCEW(ZAHLAWIYA_EMBEDDED_FONT_RESOURCE), MAKEINTRESOURCEW(10));
    ASSERT_NE(resource, nullptr);
    // Table 0 at offset 0 with no buffer makes GetFontData return the size of the whole font file,
    // which is compared with the size of the resource.
    EXPECT_EQ(GetFontData(canvas.dc(), 0, 0, nullptr, 0), SizeofResource(module, resource));

    // Registering again is harmless.
    EXPECT_NO_THROW(skinctl::win32::registerEmbeddedFont());
}

TEST(ShapedText, JoinedArabicIsNarrowerThanItsLettersApart)
{
    Canvas canvas;
    const auto shaped = measureText(canvas.dc(), title);
    int apart = 0;
    // Measured one at a time, the letters cannot join, so each takes its isolated form. The space
    // in the title adds to both totals alike.
    for (char16_t letter : title) apart += measureText(canvas.dc(), std::u16string(1, letter)).advance;
    EXPECT_GT(shaped.advance, 0);
    EXPECT_LT(shaped.advance, apart);
    EXPECT_GT(shaped.height, 0);
    EXPECT_EQ(measureText(canvas.dc(), u"").advance, 0);
}

TEST(ShapedText, AdvanceIsWhereTheInkEnds)
{
    Canvas canvas;
    const int advance = measureText(canvas.dc(), title).advance;
    drawText(canvas.dc(), box, title, style(align::hcenter | align::top));
    const Ink ink = canvas.ink();
    ASSERT_TRUE(ink.any());
    // Side bearings put the ink a few pixels inside the advance, never far outside it.
    EXPECT_NEAR(ink.right - ink.left + 1, advance, 6);
}

// One row of the table below. The expected side is written out beside the alignment bits, not
// derived from them, so the test does not repeat the logic it checks.
struct Placement {
    const char* name;
    std::int32_t alignment;
    enum Edge { Leading, Centre, Trailing } horizontal;
    bool verticallyCentred;
};

class TextPlacement : public testing::TestWithParam<Placement> {};

// Right-to-left: the leading edge ("left" in the skin) is the box's right side.
TEST_P(TextPlacement, InkLandsInsideTheBoxWhereTheAlignmentSays)
{
    const Placement p = GetParam();
    Canvas canvas;
    const auto extent = measureText(canvas.dc(), title);
    drawText(canvas.dc(), box, title, style(p.alignment));
    const Ink ink = canvas.ink();
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.left, box.left);
    // Strictly less, because the box's right edge is the first column outside it.
    EXPECT_LT(ink.right, box.right);
    EXPECT_GE(ink.top, box.top);
    EXPECT_LT(ink.bottom, box.bottom);

    const int slack = 6; // side bearings of the end glyphs
    switch (p.horizontal) {
    case Placement::Leading: EXPECT_GE(ink.right, box.right - slack); break;
    case Placement::Trailing: EXPECT_LE(ink.left, box.left + slack); break;
    case Placement::Centre:
        // The + 1 makes the right edge exclusive, to match the box: ink from 100 to 299 centres on
        // 200.0, as does the box from 40 to 360.
        EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, (box.left + box.right) / 2.0, 3.0);
        break;
    }
    const int lineTop = p.verticallyCentred ? box.top + (box.bottom - box.top - extent.height) / 2 : box.top;
    EXPECT_GE(ink.top, lineTop);
    EXPECT_LE(ink.bottom, lineTop + extent.height);
    // Fails if a caption meant to be centred is drawn at the top of the box.
    if (p.verticallyCentred) EXPECT_GT(ink.top, box.top + 5);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextPlacement,
    testing::Values(Placement{"LeftTop", align::left | align::top, Placement::Leading, false},
                    Placement{"CentreTop", align::hcenter | align::top, Placement::Centre, false},
                    Placement{"RightTop", align::right | align::top, Placement::Trailing, false},
                    Placement{"LeftMiddle", align::left | align::vcenter, Placement::Leading, true},
                    Placement{"CentreMiddle", align::hcenter | align::vcenter, Placement::Centre, true},
                    Placement{"RightMiddle", align::right | align::vcenter, Placement::Trailing, true}),
    [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

TEST(ShapedText, IsDrawnInTheStyleColourAndLeavesTheDcAsItWas)
{
    Canvas canvas;
    // Neither a new DC's black nor the colour drawn below, so resetting the DC to its default
    // instead of restoring it would show.
    SetTextColor(canvas.dc(), RGB(1, 2, 3));
    SetBkMode(canvas.dc(), OPAQUE);
    drawText(canvas.dc(), box, title, style(align::hcenter | align::vcenter, Colour::rgb(200, 30, 40)));
    bool solid = false;
    // The pixel value is 0xRRGGBB, so (200, 30, 40) is c8 1e 28. Antialiased edges blend with the
    // white; a fully covered pixel has the exact colour.
    for (std::uint32_t pixel : canvas.pixels()) solid |= pixel == 0xc81e28u;
    EXPECT_TRUE(solid) << "no pixel in the text colour";
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE);
}

// A caption wider than its box: clipped, no ink outside it; unclipped, it runs past both
// sides, centred.
TEST(ShapedText, ClipsToTheBoxOnlyWhenAsked)
{
    const RECT narrow{150, 20, 250, 100};
    for (bool clip : {true, false}) {
        Canvas canvas;
        // Without this overflow neither branch below would prove anything about clipping.
        ASSERT_GT(measureText(canvas.dc(), title).advance, narrow.right - narrow.left);
        drawText(canvas.dc(), narrow, title, style(align::hcenter | align::vcenter), {.clip = clip});
        const Ink ink = canvas.ink();
        ASSERT_TRUE(ink.any());
        if (clip) {
            EXPECT_GE(ink.left, narrow.left);
            EXPECT_LT(ink.right, narrow.right);
            const HRGN region = CreateRectRgn(0, 0, 0, 0);
            // GetClipRgn copies into an existing region, hence the empty one made above, and
            // returns 0 when the DC has no clipping region, as a new DC has none.
            EXPECT_EQ(GetClipRgn(canvas.dc(), region), 0) << "the DC's clipping was not restored";
            DeleteObject(region);
        } else {
            EXPECT_LT(ink.left, narrow.left);
            EXPECT_GE(ink.right, narrow.right);
        }
    }
}

// The effect drawn in black beneath text in the background's white: what stays visible is
// the effect's ink beyond the text's own.
TEST(ShapedText, EffectsReachOnePixelBeyondTheText)
{
    Canvas canvas;
    const auto centred = align::hcenter | align::vcenter;
    drawText(canvas.dc(), box, title, style(centred));
    // The bounds of the plain text, against which each effect below is measured.
    const Ink text = canvas.ink();

    canvas.clear();
    drawText(canvas.dc(), box, title, style(centred, Colour::rgb(255, 255, 255), 3, Colour::rgb(0, 0, 0)));
    const Ink shadow = canvas.ink();
    // Effect 3 reaches one pixel right and down. If the text's ink ends at column 299, the
    // effect's ends at 300, while the left and top edges do not move outwards.
    EXPECT_EQ(shadow.right, text.right + 1);
    EXPECT_EQ(shadow.bottom, text.bottom + 1);
    EXPECT_GE(shadow.left, text.left);
    EXPECT_GE(shadow.top, text.top);

    canvas.clear();
    drawText(canvas.dc(), box, title, style(centred, Colour::rgb(255, 255, 255), 2, Colour::rgb(0, 0, 0)));
    const Ink halo = canvas.ink();
    // Effect 2 reaches one pixel out on all four sides.
    EXPECT_EQ(halo.left, text.left - 1);
    EXPECT_EQ(halo.top, text.top - 1);
    EXPECT_EQ(halo.right, text.right + 1);
    EXPECT_EQ(halo.bottom, text.bottom + 1);

    canvas.clear();
    drawText(canvas.dc(), box, title, style(centred, Colour::rgb(255, 255, 255), 0, Colour::rgb(0, 0, 0)));
    EXPECT_FALSE(canvas.ink().any()) << "no effect, yet ink in the effect colour";
}

// Latin first in the logical order: a right-to-left line puts it on the right, so the
// line's left end holds the Arabic; a left-to-right line starts with the Latin.
TEST(ShapedText, RightToLeftReadingOrderPutsTheFirstRunOnTheRight)
{
    const std::u16string latin = u"abc";
    const std::u16string mixed = latin + u" " + u"جمع";
    const RECT wide{10, 10, 390, 110};
    // Trailing alignment in each reading order puts both lines' left ends at wide.left.
    Canvas alone, rightToLeft, leftToRight;
    drawText(alone.dc(), wide, latin, style(align::left), {.rightToLeft = false});
    drawText(leftToRight.dc(), wide, mixed, style(align::left), {.rightToLeft = false});
    drawText(rightToLeft.dc(), wide, mixed, style(align::right), {.rightToLeft = true});
    const Ink latinInk = alone.ink();
    ASSERT_TRUE(latinInk.any());

    // Compares the two canvases over the box's height, from its left edge to the last column the
    // Latin alone has inked. Columns further right are left out, since the mixed line has its
    // Arabic there.
    auto sameAsLatinAlone = [&](const Canvas& line) {
        for (int y = wide.top; y < wide.bottom; ++y)
            for (int x = wide.left; x <= latinInk.right; ++x)
                if (line.at(x, y) != alone.at(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(sameAsLatinAlone(leftToRight));
    EXPECT_FALSE(sameAsLatinAlone(rightToLeft));
    const Ink rtl = rightToLeft.ink();
    // Shows that the right-to-left line does start at the left edge, so the mismatch above comes
    // from other glyphs there and not from an empty margin.
    EXPECT_LE(rtl.left, wide.left + 6);
}

} // namespace
