/*
 * Turns a skin's colours and a scale factor into the list of filled rectangles that make up a text
 * box. textBoxColours reads the colours from the model, and textBoxOutline puts the field first
 * and the rings after it, so the list has to be filled in order or the field would cover them.
 * outlineThickness sets the width of both rings, and textInset derives from it the room the text
 * must leave.
 */
#include "text_box_outline.h"

#include <algorithm>
#include <cmath>

namespace skinctl {
namespace {

constexpr Colour navy = Colour::rgb(0, 0, 80);
constexpr Colour white = Colour::rgb(255, 255, 255);

// An element named "Form" is taken only if it is of window kind. Otherwise the first window in the
// model's order is used, and null means there is none.
const Element* windowElement(const SkinModel& skin)
{
    if (const Element* form = skin.element(u"Form"); form && form->kind == Kind::Window)
        return form;
    for (const Element& element : skin.elements)
        if (element.kind == Kind::Window)
            return &element;
    return nullptr;
}

// The four sides of a ring `width` pixels wide just inside `r`; the top and bottom take
// the corners, so the ring is closed.
void ring(std::vector<OutlinePiece>& pieces, const Rect& r, int width, Colour colour)
{
    // Half the shorter side caps the width, so opposite sides never overlap: a 10 by 3 rectangle
    // asked for 2 gets 1.
    const int across = std::min({width, r.width() / 2, r.height() / 2});
    if (across <= 0)
        return;
    pieces.push_back({{r.left, r.top, r.right, r.top + across}, colour});
    pieces.push_back({{r.left, r.bottom - across, r.right, r.bottom}, colour});
    pieces.push_back({{r.left, r.top + across, r.left + across, r.bottom - across}, colour});
    pieces.push_back({{r.right - across, r.top + across, r.right, r.bottom - across}, colour});
}

} // namespace

TextBoxColours textBoxColours(const SkinModel& skin)
{
    TextBoxColours colours{white, navy, navy};
    if (const Element* label = skin.element(u"Label"))
        if (const PictureSet* normal = label->pictures("m_Normal");
            normal && !normal->texts.empty() && normal->texts[0].present && normal->texts[0].colour.value != 0)
            colours.border = normal->texts[0].colour;
    // Follows the final border colour, so a skin without menu colours gets a ring that matches the
    // border.
    colours.focus = colours.border;
    if (const Element* window = windowElement(skin))
        if (const PictureSet* menu = window->pictures("m_PopupMenu"); menu && !menu->colours.empty())
            colours.focus = menu->colours[0];
    return colours;
}

int outlineThickness(double scale)
{
    // Scale 1.25 gives 1 and 1.5 gives 2; the lower bound keeps a border at scales below one half.
    return std::max(1, static_cast<int>(std::lround(scale)));
}

// Scale 1.5 has a thickness of 2, so 4 / 1.5 = 2.67 becomes 3. The small subtraction stops a
// rounding error from lifting an exact whole number to the next one. The scale must be above zero.
int textInset(double scale)
{
    // The border and the ring, in design pixels rounded up.
    return static_cast<int>(std::ceil(2.0 * outlineThickness(scale) / scale - 1e-9));
}

std::vector<OutlinePiece> textBoxOutline(const Rect& box, double scale, bool focused,
                                         const TextBoxColours& colours)
{
    std::vector<OutlinePiece> pieces;
    if (box.width() <= 0 || box.height() <= 0)
        return pieces;
    pieces.push_back({box, colours.field});
    const int width = outlineThickness(scale);
    ring(pieces, box, width, colours.border);
    // The ring starts where the border ends; a box with no room left inside gets the border alone.
    if (focused)
        ring(pieces, {box.left + width, box.top + width, box.right - width, box.bottom - width}, width,
             colours.focus);
    return pieces;
}

} // namespace skinctl
