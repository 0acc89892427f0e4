// Composed pixels and their text on a Windows device context: the buffer goes out in one
// SetDIBitsToDevice straight from its own memory, the runs are shaped and drawn over it.
#pragma once

#include "skinctl/compose/pixel_buffer.h"
#include "skinctl/compose/text_run.h"
#include "skinctl/compose/window_frame.h"

#include <windows.h>

#include <vector>

namespace skinctl::win32 {

// The rows and columns `part` of `pixels` (device pixels, clipped to the buffer) at
// `at` on the device context.
void blitPixels(HDC dc, const compose::PixelBuffer& pixels, const Rect& part, POINT at);
void blitPixels(HDC dc, const compose::PixelBuffer& pixels, POINT at);

// The device rectangle `part` of the window that `pieces` make, at `at` on the device
// context: each piece's share of it blitted straight from the piece.
void blitPieces(HDC dc, const compose::WindowFrame::Pieces& pieces, const Rect& part, POINT at);

// The run's colour, alignment and effect as the text unit takes them.
TextStyle styleOf(const compose::TextRun& run);

// Draws the runs in `font`, each box moved by `offset` device pixels.
void drawRuns(HDC dc, const std::vector<compose::TextRun>& runs, HFONT font, POINT offset = {0, 0});

} // namespace skinctl::win32
