/*
 * Turns a caption into one text run styled by the skin's "Label" element, falling back to fixed
 * defaults when the element or its m_Normal style is missing.
 */
#include "label.h"

namespace skinctl::compose {
namespace {

const TextStyle* labelStyle(const PreparedSkin& skin)
{
    const Element* label = skin.element(u"Label");
    return label ? textOf(*label, "m_Normal") : nullptr;
}

} // namespace

Colour labelColour(const PreparedSkin& skin)
{
    const TextStyle* style = labelStyle(skin);
    return style && style->colour.value != 0 ? style->colour : navy;
}

TextRun labelRun(const PreparedSkin& skin, const Rect& box, Scale scale, const Text& caption, const FontRequest& font)
{
    const TextStyle* style = labelStyle(skin);
    TextRun run = textRun(caption, box, scale, labelColour(skin), style ? style->align : align::left | align::top, font,
                          style ? style->effect : 0, style ? style->effectColour : Colour{});
    // Set after textRun has built the run, so a caption wider than `box` is not cut at its edge.
    run.clip = false;
    return run;
}

} // namespace skinctl::compose
