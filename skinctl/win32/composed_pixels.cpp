/*
 * Puts composed pixels and their text on a device context. blitPieces cuts the wanted window
 * rectangle into each piece's own coordinates and passes the share to blitPixels, which clips it
 * to the buffer and makes the GDI call. Text goes on afterwards through drawRuns, as a later blit
 * would cover it.
 */
#include "skinctl/win32/composed_pixels.h"

#include "skinctl/win32/text.h"

#include <algorithm>

namespace skinctl::win32 {

void blitPixels(HDC dc, const compose::PixelBuffer& pixels, const Rect& part, POINT at)
{
    // Clipping may move the left or top edge, and the target moves by the same amount below: a
    // part starting at column -3 is read from column 0 and drawn 3 pixels right of `at`.
    const Rect r{std::max(part.left, 0), std::max(part.top, 0), std::min(part.right, pixels.width),
                          std::min(part.bottom, pixels.height)};
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // A top-down bitmap that starts at the part's first row, so the call needs no row
    // arithmetic (which top-down bitmaps make ambiguous) and the pixels are not copied.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    // The whole buffer's width, not the part's, because it sets the distance between rows; the
    // first column is chosen by r.left in the call.
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -r.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const compose::Pixel* first = pixels.pixels.data() + std::size_t(r.top) * std::size_t(pixels.width);
    SetDIBitsToDevice(dc, at.x + (r.left - part.left), at.y + (r.top - part.top), DWORD(r.width()),
                      DWORD(r.height()), r.left, 0, 0, UINT(r.height()), first, &info, DIB_RGB_COLORS);
}

void blitPixels(HDC dc, const compose::PixelBuffer& pixels, POINT at)
{
    blitPixels(dc, pixels, Rect{0, 0, pixels.width, pixels.height}, at);
}

void blitPieces(HDC dc, const compose::WindowFrame::Pieces& pieces, const Rect& part, POINT at)
{
    pieces.eachCopy([&](const compose::PixelBuffer& piece, std::int32_t rows, std::int32_t top) {
        // The height is `rows`, not the piece's own height, so the copy covers just the rows it is
        // given for.
        const Rect lies{piece.left, top, piece.left + piece.width, top + rows};
        const Rect shown{std::max(lies.left, part.left), std::max(lies.top, part.top),
                         std::min(lies.right, part.right), std::min(lies.bottom, part.bottom)};
        if (shown.width() <= 0 || shown.height() <= 0)
            return;
        // For a copy at top 30 with 10 rows and a part starting at 35, rows 5 to 10 of the piece
        // are drawn, beginning at at.y.
        blitPixels(dc, piece,
                   Rect{shown.left - lies.left, shown.top - lies.top, shown.right - lies.left, shown.bottom - lies.top},
                   POINT{at.x + shown.left - part.left, at.y + shown.top - part.top});
    });
}

TextStyle styleOf(const compose::TextRun& run)
{
    TextStyle style;
    style.present = true;
    style.colour = run.colour;
    style.align = run.align;
    style.effect = run.effect;
    style.effectColour = run.effectColour;
    return style;
}

void drawRuns(HDC dc, const std::vector<compose::TextRun>& runs, HFONT font, POINT offset)
{
    const HGDIOBJ previous = SelectObject(dc, font);
    for (const compose::TextRun& run : runs) {
        const RECT box{run.box.left + offset.x, run.box.top + offset.y, run.box.right + offset.x,
                       run.box.bottom + offset.y};
        drawText(dc, box, run.text, styleOf(run), TextLayout{true, run.clip});
    }
    // The font is still the caller's, and GDI cannot properly delete one that is selected into a
    // DC.
    SelectObject(dc, previous);
}

} // namespace skinctl::win32
