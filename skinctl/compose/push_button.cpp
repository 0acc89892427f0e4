#include "push_button.h"

#include "picture.h"

#include <algorithm>

namespace skinctl::compose {
namespace {

std::string_view stateProperty(ButtonState s)
{
    if (!s.enabled) return "m_Disabled";
    if (s.pressed) return "m_Pressed";
    if (s.hovered) return "m_Highlighted";
    if (s.focused) return "m_Focused";
    if (s.isDefault) return "m_Default";
    return "m_Normal";
}

// A dotted one-pixel ring along the inside rectangle from (l, t) to (r, b), both inclusive:
// one pixel on, two off, counted clockwise from the top-left corner, each side starting one
// pixel after the corner it leaves.
void dottedRing(PixelBuffer& target, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, Pixel colour)
{
    if (r < l || b < t) return;
    const Scale scale = target.scale;
    std::int32_t step = 0;
    auto dot = [&](std::int32_t x, std::int32_t y) {
        if (step++ % 3 == 0)
            fillPixels(target, Rect{scale.device(x), scale.device(y), scale.device(x + 1), scale.device(y + 1)}, colour,
                       Blend::Copy);
    };
    for (std::int32_t x = l + 1; x <= r; ++x) dot(x, t);
    for (std::int32_t y = t + 1; y <= b; ++y) dot(r, y);
    for (std::int32_t x = r - 1; x >= l; --x) dot(x, b);
    for (std::int32_t y = b - 1; y >= t; --y) dot(l, y);
}

} // namespace

ButtonLook buttonLook(const Element& style, const Rect& box, ButtonState state)
{
    const std::string_view property = stateProperty(state);
    // What a state names no picture or style for comes from the nearest state that does.
    const std::string_view fallback = state.pressed && state.hovered ? "m_Highlighted" : "m_Normal";
    ButtonLook look;
    look.picture = pictureOf(style, property);
    look.text = textOf(style, property);
    const bool pressedLook = state.enabled && state.pressed && !look.picture;
    if (!look.picture) look.picture = pictureOf(style, fallback);
    if (!look.picture) look.picture = pictureOf(style, "m_Normal");
    if (!look.text) look.text = textOf(style, fallback);
    if (!look.text) look.text = textOf(style, "m_Normal");
    look.tint = pressedLook ? Tint::Darker : Tint::None;
    const std::int32_t shift = pressedLook ? 1 : 0;
    look.face = Rect{box.left + shift, box.top + shift, box.right + shift, box.bottom + shift};
    look.ring = state.focused && state.enabled;
    return look;
}

namespace {

void paintFace(PixelBuffer& target, const PreparedSkin& skin, const Element& style, const ButtonLook& look)
{
    if (look.picture) drawPicture(target, skin, *look.picture, look.face, blendOf(style), look.tint);
    if (look.ring) {
        const Colour c = look.text ? look.text->colour : Colour::rgb(255, 255, 255);
        const Rect& f = look.face;
        const std::int32_t dx = std::min(4, f.width() / 4), dy = std::min(4, f.height() / 4);
        dottedRing(target, f.left + dx, f.top + dy, f.right - 1 - dx, f.bottom - 1 - dy,
                   pixel(c.red(), c.green(), c.blue(), 255));
    }
}

} // namespace

void paintButton(PixelBuffer& target, std::vector<TextRun>& text, const PreparedSkin& skin, const Element& style,
                 const Rect& box, ButtonState state, const Text& caption, const FontRequest& font)
{
    const ButtonLook look = buttonLook(style, box, state);
    paintFace(target, skin, style, look);
    if (look.text && !caption.empty()) text.push_back(textRun(caption, look.face, target.scale, *look.text, font));
}

PixelBuffer composeButtonFace(const PreparedSkin& skin, const Element& style, Size box, Scale scale,
                              ButtonState state)
{
    PixelBuffer out = PixelBuffer::forLayout(box, scale);
    paintFace(out, skin, style, buttonLook(style, Rect{0, 0, box.width, box.height}, state));
    return out;
}

std::vector<TextRun> buttonText(const Element& style, Size box, Scale scale, ButtonState state, const Text& caption,
                                const FontRequest& font)
{
    const ButtonLook look = buttonLook(style, Rect{0, 0, box.width, box.height}, state);
    if (!look.text || caption.empty()) return {};
    return {textRun(caption, look.face, scale, *look.text, font)};
}

Composition composeButton(const PreparedSkin& skin, const Element& style, Size box, Scale scale, ButtonState state,
                          const Text& caption, const FontRequest& font)
{
    return Composition{composeButtonFace(skin, style, box, scale, state), buttonText(style, box, scale, state, caption, font)};
}

const PixelBuffer& ButtonFaces::face(const Element& style, Size box, Scale scale, ButtonState state) const
{
    const Key key{&style, box.width, box.height, scale.numerator, scale.denominator,
                  state.enabled, state.focused, state.pressed, state.hovered, state.isDefault};
    if (auto it = kept_.find(key); it != kept_.end()) return it->second;
    // Six buttons in a few states each; a window being resized would keep adding sizes.
    constexpr std::size_t keptFaces = 64;
    if (kept_.size() >= keptFaces) kept_.clear();
    return kept_.emplace(key, composeButtonFace(skin_, style, box, scale, state)).first->second;
}

} // namespace skinctl::compose
