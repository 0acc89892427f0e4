/*
 * Shapes one line of UTF-16 text with Uniscribe and either reports its extent or paints it in a
 * box. Both entry points build a ShapedLine on the caller's DC, so widths and glyphs come from the
 * same kind of analysis; the font must already be selected there. drawText saves the DC before
 * touching it, so its changes are undone on the way out, even when shaping fails and throws.
 */
#include "skinctl/win32/text.h"

#include <usp10.h>

#include <array>
#include <stdexcept>

namespace skinctl::win32 {
namespace {

// One shaped line: analysed once, drawn as often as the effect needs.
class ShapedLine {
public:
    ShapedLine(HDC dc, std::u16string_view text, bool rightToLeft)
    {
        SCRIPT_CONTROL control{};
        SCRIPT_STATE state{};
        // An odd level makes right-to-left the base direction, so neutral characters such as
        // punctuation settle on the proper side.
        state.uBidiLevel = rightToLeft ? 1 : 0;
        // Uniscribe sizes its glyph buffers from this; its own suggestion for a line.
        const int glyphs = static_cast<int>(text.size()) * 3 / 2 + 16;
        const DWORD flags = SSA_GLYPHS | SSA_FALLBACK | (rightToLeft ? SSA_RTL : 0);
        const HRESULT result =
            ScriptStringAnalyse(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                                glyphs, -1, flags, 0, &control, &state, nullptr, nullptr, nullptr, &analysis_);
        // Throwing here skips the destructor, so ScriptStringFree sees only an analysis that
        // succeeded.
        if (FAILED(result)) throw std::runtime_error("Uniscribe could not shape the text");
    }
    // A copy would free the same analysis twice.
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;
    ~ShapedLine() { ScriptStringFree(&analysis_); }

    int advance() const
    {
        const SIZE* size = ScriptString_pSize(analysis_);
        return size ? size->cx : 0;
    }

    void draw(int x, int y) const { ScriptStringOut(analysis_, x, y, 0, nullptr, 0, 0, FALSE); }

private:
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

int lineHeight(HDC dc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

// Restores what drawText changes on the caller's DC.
class SavedDc {
public:
    explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    ~SavedDc() { RestoreDC(dc_, saved_); }

private:
    HDC dc_;
    int saved_;
};

COLORREF colourRef(Colour c) { return RGB(c.red(), c.green(), c.blue()); }

} // namespace

TextExtent measureText(HDC dc, std::u16string_view text)
{
    const int height = lineHeight(dc);
    // Uniscribe rejects a zero-length string, so an empty text must not reach ShapedLine; its line
    // height is still reported.
    if (text.empty()) return {0, height};
    return {ShapedLine(dc, text, true).advance(), height};
}

int drawText(HDC dc, const RECT& box, std::u16string_view text, const TextStyle& style, TextLayout layout)
{
    if (text.empty()) return 0;
    const SavedDc saved(dc);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    if (layout.clip) IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    const bool rightToLeft = layout.rightToLeft;

    const ShapedLine line(dc, text, rightToLeft);
    const int width = line.advance();
    const int height = lineHeight(dc);

    // The skin's left is the leading edge.
    bool atRight = (style.align & align::right) != 0;
    const bool centred = !atRight && (style.align & align::hcenter) != 0;
    // In right-to-left text the sides swap: with a box from 0 to 100 and a width of 30, "left"
    // gives x = 70 and "right" gives x = 0. Centring has no side to swap.
    if (rightToLeft && !centred) atRight = !atRight;
    const int x = centred   ? box.left + (box.right - box.left - width) / 2
                  : atRight ? box.right - width
                            : box.left;
    // Bottom wins when both vertical bits are set. Centring a 16-pixel line in a box from 0 to 20
    // gives y = 2.
    const int y = (style.align & align::bottom)    ? box.bottom - height
                  : (style.align & align::vcenter) ? box.top + (box.bottom - box.top - height) / 2
                                                   : box.top;

    static constexpr std::array<POINT, 8> halo{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    // The effect goes down first so that the text's own colour covers it where they overlap.
    if (style.effect == 2 || style.effect == 3) {
        SetTextColor(dc, colourRef(style.effectColour));
        if (style.effect == 2)
            for (const POINT& d : halo) line.draw(x + d.x, y + d.y);
        else
            line.draw(x + 1, y + 1);
    }
    SetTextColor(dc, colourRef(style.colour));
    line.draw(x, y);
    return width;
}

} // namespace skinctl::win32
