/*
 * Packs a caption and its look into a run, with the box in both device and layout pixels.
 */
#include "text_run.h"

namespace skinctl::compose {

TextRun textRun(const Text& text, const Rect& layout, Scale scale, Colour colour, std::int32_t align,
                const FontRequest& font, std::int32_t effect, Colour effectColour)
{
    TextRun run;
    run.text = text;
    run.box = scale.device(layout);
    run.layoutBox = layout;
    run.align = align;
    run.colour = colour;
    run.font = font;
    // An effect other than halo or shadow becomes 0, so a run holds just the values its field
    // documents.
    run.effect = effect == effectHalo || effect == effectShadow ? effect : 0;
    run.effectColour = effectColour;
    return run;
}

TextRun textRun(const Text& text, const Rect& layout, Scale scale, const TextStyle& style, const FontRequest& font)
{
    return textRun(text, layout, scale, style.colour, style.align, font, style.effect, style.effectColour);
}

} // namespace skinctl::compose
