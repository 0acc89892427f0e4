// Push buttons in the look of the skin's "Button" element.
#pragma once

#include "prepared_skin.h"
#include "text_run.h"

#include <map>
#include <tuple>

namespace skinctl::compose {

struct ButtonState {
    bool enabled = true;
    bool focused = false;
    bool pressed = false;
    bool hovered = false;
    bool isDefault = false;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

// Which state property is drawn: disabled, else pressed, hovered (m_Highlighted), focused,
// default, normal. A state without a picture or caption style borrows the normal one.
// Pressed with no picture of its own draws the hovered or normal look darkened and moved one
// pixel down and right. Focus always adds a dotted ring inside the button, so keyboard users
// keep seeing it when the pointer is over the button too.
struct ButtonLook {
    const Picture* picture = nullptr;
    const TextStyle* text = nullptr;
    Tint tint = Tint::None;
    Rect face; // the box, or the box moved one pixel when pressed without a picture
    bool ring = false;
};
ButtonLook buttonLook(const Element& style, const Rect& box, ButtonState state);

// The button at a layout box of `target`: the face and focus ring, and the caption run.
void paintButton(PixelBuffer& target, std::vector<TextRun>& text, const PreparedSkin& skin, const Element& style,
                 const Rect& box, ButtonState state, const Text& caption, const FontRequest& font);

// The button's face (picture and focus ring, no text) in a buffer of the box's size.
PixelBuffer composeButtonFace(const PreparedSkin& skin, const Element& style, Size box, Scale scale,
                              ButtonState state);
// The caption over the face: one run, none for an empty caption or a state without a style.
std::vector<TextRun> buttonText(const Element& style, Size box, Scale scale, ButtonState state, const Text& caption,
                                const FontRequest& font);
// Face and caption together.
Composition composeButton(const PreparedSkin& skin, const Element& style, Size box, Scale scale, ButtonState state,
                          const Text& caption, const FontRequest& font);

// Button faces kept per style, size, scale and state (bounded), so repainting a button copies
// one buffer. The skin must outlive it.
class ButtonFaces {
public:
    explicit ButtonFaces(const PreparedSkin& skin) : skin_(skin) {}
    // The face; valid until the next call.
    const PixelBuffer& face(const Element& style, Size box, Scale scale, ButtonState state) const;

private:
    const PreparedSkin& skin_;
    using Key = std::tuple<const Element*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool, bool, bool,
                           bool, bool>;
    mutable std::map<Key, PixelBuffer> kept_;
};

} // namespace skinctl::compose
