/*
 * Draws a toggle's indicator and queues its caption as a text run. toggleState() reduces the
 * check, hover and enabled flags to one state; paintToggle() maps a state to a property name,
 * which picks both the picture and the text style. indicatorRect() places the picture, and the
 * caption gets what is left of the box.
 */
#include "toggle.h"

#include "picture.h"

namespace skinctl::compose {
namespace {
constexpr std::int32_t captionGap = 4;
} // namespace

std::string_view stateProperty(ToggleState state)
{
    switch (state) {
    case ToggleState::Normal: return "m_Normal";
    case ToggleState::Selected: return "m_Selected";
    case ToggleState::GreyedNormal: return "m_GreyedNormal";
    case ToggleState::GreyedSelected: return "m_GreyedSelected";
    case ToggleState::HighlightedNormal: return "m_HighlightedNormal";
    case ToggleState::HighlightedSelected: return "m_HighlightedSelected";
    case ToggleState::Disabled: return "m_Disabled";
    }
    return "m_Normal";
}

ToggleState toggleState(Check check, bool hovered, bool enabled)
{
    // Partial is tested first and so wins over hovering and being disabled.
    if (check == Check::Partial || (!enabled && check == Check::Checked)) return ToggleState::GreyedSelected;
    if (!enabled) return ToggleState::Disabled;
    if (check == Check::Checked) return hovered ? ToggleState::HighlightedSelected : ToggleState::Selected;
    return hovered ? ToggleState::HighlightedNormal : ToggleState::Normal;
}

Rect indicatorRect(const PreparedSkin& skin, const Element& style, const Rect& box, bool rightToLeft)
{
    // Measured from the normal picture whatever the state, so indicator and caption do not move
    // when the state changes. Without a sprite it is a square of the box's height.
    const Picture* normal = pictureOf(style, "m_Normal");
    const Sprite sprite = normal ? skin.sprite(*normal) : Sprite{};
    const std::int32_t w = sprite ? sprite.source.width() : box.height();
    const std::int32_t h = sprite ? sprite.source.height() : box.height();
    // A 13-pixel picture in a 20-pixel box starts (20 - 13) / 2 = 3 pixels down.
    const std::int32_t top = box.top + (box.height() - h) / 2;
    const std::int32_t left = rightToLeft ? box.right - w : box.left;
    return Rect{left, top, left + w, top + h};
}

void paintToggle(PixelBuffer& target, std::vector<TextRun>& text, const PreparedSkin& skin, const Element& style,
                 const Rect& box, bool rightToLeft, ToggleState state, const Text& caption, const FontRequest& font)
{
    const Rect indicator = indicatorRect(skin, style, box, rightToLeft);
    const std::string_view property = stateProperty(state);
    const Picture* picture = pictureOf(style, property);
    // Picture and text style fall back separately, so a skin may give a state one without the
    // other.
    if (!picture) picture = pictureOf(style, "m_Normal");
    if (picture) drawPicture(target, skin, *picture, indicator, blendOf(style));

    const TextStyle* style_ = textOf(style, property);
    if (!style_) style_ = textOf(style, "m_Normal");
    if (!style_ || caption.empty()) return;
    Rect rest = box;
    if (rightToLeft)
        rest.right = indicator.left - captionGap;
    else
        rest.left = indicator.right + captionGap;
    text.push_back(textRun(caption, rest, target.scale, *style_, font));
}

} // namespace skinctl::compose
