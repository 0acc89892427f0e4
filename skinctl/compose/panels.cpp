/*
 * Draws the skin's tabs and frames: pictures go straight into the target's pixels, while captions
 * are appended to `text` as runs and leave the pixels untouched. A missing picture or style is no
 * error, because each lookup gives null and the code then falls back or draws nothing.
 */
#include "panels.h"

#include "picture.h"

namespace skinctl::compose {

void paintPart(PixelBuffer& target, const PreparedSkin& skin, const Element& element, std::string_view property,
               const Rect& box)
{
    if (const Picture* p = pictureOf(element, property)) drawPicture(target, skin, *p, box, blendOf(element));
}

void paintTabPage(PixelBuffer& target, const PreparedSkin& skin, const Element& tab, const Rect& box)
{
    paintPart(target, skin, tab, "m_Frame", box);
}

void paintTab(PixelBuffer& target, std::vector<TextRun>& text, const PreparedSkin& skin, const Element& tab,
              const Rect& box, TabLook look, const Text& caption, const FontRequest& font)
{
    const std::string_view property = look == TabLook::Selected    ? "m_Focused"
                                      : look == TabLook::Hovered   ? "m_Highlighted"
                                      : look == TabLook::Disabled  ? "m_Disabled"
                                                                   : "m_Normal";
    // The look's own picture is kept apart from the fallback, since only a selected tab that
    // borrows m_Normal is lightened.
    const Picture* own = pictureOf(tab, property);
    const Picture* picture = own ? own : pictureOf(tab, "m_Normal");
    const Tint tint = !own && look == TabLook::Selected ? Tint::Lighter : Tint::None;
    if (picture) drawPicture(target, skin, *picture, box, blendOf(tab), tint);

    if (caption.empty()) return;
    // Looked up separately from the picture, so a skin with an m_Focused picture but no m_Focused
    // style still gets its caption in the m_Normal style.
    const TextStyle* style = textOf(tab, property);
    if (!style) style = textOf(tab, "m_Normal");
    const Colour colour = style ? style->colour : look == TabLook::Disabled ? Colour::rgb(128, 128, 128) : navy;
    text.push_back(textRun(caption, box, target.scale, colour, align::hcenter | align::vcenter, font,
                           style ? style->effect : 0, style ? style->effectColour : Colour{}));
}

void paintFramePanel(PixelBuffer& target, std::vector<TextRun>& text, const PreparedSkin& skin, const Element& frame,
                     const Rect& box, const Text& caption, const FontRequest& font)
{
    paintPart(target, skin, frame, "m_Frame", box);
    // No default style here, unlike a tab's caption: without m_Caption the text is left out.
    if (const TextStyle* style = textOf(frame, "m_Caption"); style && !caption.empty())
        text.push_back(textRun(caption, box, target.scale, *style, font));
}

} // namespace skinctl::compose
