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

// Every device pixel whose centre lies in a layout rectangle given in 1 / (2 numerator)
// layout pixels (left and top inclusive, right and bottom exclusive), set to one colour.
void fillUnits(PixelBuffer& target, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
               Pixel colour)
{
    const std::int64_t den = target.scale.denominator;
    // The centre of device pixel d is at (2d + 1) den in these units.
    auto first = [&](std::int64_t edge) { // the first d with (2d + 1) den >= edge
        std::int64_t d = edge / (2 * den) - 2;
        while ((2 * d + 1) * den < edge) ++d;
        return d;
    };
    const std::int64_t x0 = std::max<std::int64_t>(first(left), 0), x1 = std::min<std::int64_t>(first(right), target.width);
    const std::int64_t y0 = std::max<std::int64_t>(first(top), 0), y1 = std::min<std::int64_t>(first(bottom), target.height);
    for (std::int64_t y = y0; y < y1; ++y)
        for (std::int64_t x = x0; x < x1; ++x) target.at(std::int32_t(x), std::int32_t(y)) = colour;
}

// A dotted ring along the rectangle from (l, t) to (r, b), as Qt's painter strokes a
// one-pixel dotted pen: one on, two off, clockwise from the top-left corner. At scale 1 a
// line of single pixels, each side starting one pixel after the corner it leaves. At other
// scales each dot is a layout pixel long with square ends half a pixel out; the line is a
// layout pixel wide from scale 2 on, and one device pixel (the one whose centre is nearest
// the line) below that.
void dottedRing(PixelBuffer& target, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, Pixel colour)
{
    if (r < l || b < t) return;
    const Scale scale = target.scale;
    const std::int64_t w = std::int64_t(r) - l, h = std::int64_t(b) - t;
    // Only the part of each side within the buffer is walked, so a huge box costs no more
    // than one the buffer's size. Layout bounds of the buffer, a pixel wider all round:
    const std::int64_t maxX = std::int64_t(target.width) * scale.denominator / scale.numerator + 2;
    const std::int64_t maxY = std::int64_t(target.height) * scale.denominator / scale.numerator + 2;
    auto clampAlong = [](std::int64_t lo, std::int64_t hi, std::int64_t from, std::int64_t to) {
        return std::pair{std::max(lo, from), std::min(hi, to)};
    };
    if (scale.isOne()) {
        // Steps along the path: top from l + 1, right from t + 1, bottom from r - 1, left from b - 1.
        auto dot = [&](std::int64_t step, std::int64_t x, std::int64_t y) {
            if (step % 3 == 0 && x >= 0 && y >= 0 && x < target.width && y < target.height)
                target.at(std::int32_t(x), std::int32_t(y)) = colour;
        };
        for (auto [x, end] = clampAlong(l + 1, r, -1, maxX); x <= end; ++x) dot(x - (l + 1), x, t);
        for (auto [y, end] = clampAlong(t + 1, b, -1, maxY); y <= end; ++y) dot(w + y - (t + 1), r, y);
        for (auto [x, end] = clampAlong(l, r - 1, -1, maxX); x <= end; ++x) dot(w + h + (r - 1 - x), x, b);
        for (auto [y, end] = clampAlong(t, b - 1, -1, maxY); y <= end; ++y) dot(2 * w + h + (b - 1 - y), l, y);
        return;
    }
    // In 1 / (2 numerator) layout pixels: a layout pixel is 2 num, half a device pixel den.
    const std::int64_t num = scale.numerator, den = scale.denominator, unit = 2 * num;
    const std::int64_t half = scale.numerator >= 2 * scale.denominator ? num : den; // half the line's width
    // Each side: where it starts along the path, its length, and the part of it (as path
    // positions) that can reach the buffer.
    struct Side {
        std::int64_t start, length, visibleFrom, visibleTo;
    };
    auto visible = [](std::int64_t start, std::int64_t length, std::int64_t lo, std::int64_t hi) {
        return Side{start, length, start + std::clamp<std::int64_t>(lo, 0, length), start + std::clamp<std::int64_t>(hi, 0, length)};
    };
    const Side sides[4] = {
        visible(0, w, -2 - l, maxX - l),                 // top, from l rightwards
        visible(w, h, -2 - t, maxY - t),                 // right, from t downwards
        visible(w + h, w, r - maxX, r + 2),              // bottom, from r leftwards
        visible(2 * w + h, h, b - maxY, b + 2),          // left, from b upwards
    };
    const std::int64_t L = l * unit, T = t * unit, R = r * unit, B = b * unit;
    for (int side = 0; side < 4; ++side) {
        const Side& s = sides[side];
        // Dots start every third pixel along the path: [3k, 3k + 1).
        for (std::int64_t dash = std::max<std::int64_t>(0, (s.visibleFrom - 1) / 3 * 3); dash < s.visibleTo; dash += 3) {
            const std::int64_t from = std::max(dash, s.start), to = std::min(dash + 1, s.start + s.length);
            if (from >= to) continue;
            // Along the side, half a layout pixel out at each end.
            const std::int64_t a = (from - s.start) * unit - num, z = (to - s.start) * unit + num;
            switch (side) {
            case 0: fillUnits(target, L + a, T - half, L + z, T + half, colour); break;
            case 1: fillUnits(target, R - half, T + a, R + half, T + z, colour); break;
            case 2: fillUnits(target, R - z, B - half, R - a, B + half, colour); break;
            case 3: fillUnits(target, L - half, B - z, L + half, B - a, colour); break;
            }
        }
    }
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
