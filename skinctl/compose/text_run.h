// Text a composition needs drawn. The compositor draws no glyphs: each backend draws these
// runs with its own text engine, over the composed pixels, in the order given.
#pragma once

#include "pixel_buffer.h"
#include "skinctl/core/model.h"

#include <cstdint>
#include <vector>

namespace skinctl::compose {

// Text effects, in the run's effect colour, beneath the text itself:
//   2 - a halo: the text drawn one layout pixel out in all eight directions;
//   3 - a shadow: the text drawn one layout pixel down and to the right.
inline constexpr std::int32_t effectHalo = 2, effectShadow = 3;

// What font a run asks for. An empty face means the backend's own interface font (the
// window's font, or the caller's); `pixelSize` 0 means that font's own size. Weight is on
// the 100..900 scale (400 normal, 700 bold).
struct FontRequest {
    Text face;
    std::int32_t pixelSize = 0;
    std::int32_t weight = 400;
    friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

struct TextRun {
    Text text;
    Rect box;       // in device pixels of the composition's buffer
    Rect layoutBox; // the same box in layout pixels, for backends that scale for themselves
    // The skin's alignment bits (align::...). Left and right are the leading and trailing
    // edges, so "left" is the right edge of right-to-left text.
    std::int32_t align = align::hcenter | align::vcenter;
    Colour colour;
    FontRequest font;
    std::int32_t effect = 0; // 0, effectHalo or effectShadow
    Colour effectColour;
    bool clip = true; // false: the whole text on one line, running past the box if need be
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Pixels and the text to draw over them.
struct Composition {
    PixelBuffer pixels;
    std::vector<TextRun> text;
};

// A run in a skin text style, for a layout box at a scale; nothing (an empty text) for an
// empty caption.
TextRun textRun(const Text& text, const Rect& layout, Scale scale, const TextStyle& style, const FontRequest& font);
TextRun textRun(const Text& text, const Rect& layout, Scale scale, Colour colour, std::int32_t align,
                const FontRequest& font, std::int32_t effect = 0, Colour effectColour = {});

// Legible on the white caption area and on the lavender when a style gives no colour.
inline constexpr Colour navy = Colour::rgb(0, 0, 80);

} // namespace skinctl::compose
