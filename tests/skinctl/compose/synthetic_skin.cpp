/*
 * Builds a small skin model in memory for the composition tests. Three images are painted by
 * formula, then a window with nested pieces, a button, a check box and a scroll bar are filled in
 * over the fixture's default elements by property name. Pictures refer to images by name, so names
 * and rectangles must agree with the images painted here. sheetPixel reads expected colours back
 * from such a model.
 */
#include "synthetic_skin.h"

#include "skin_fixture.h"

#include <cmath>
#include <stdexcept>

using namespace skinctl;
using fixture::pictures;
using fixture::set;

namespace synthetic {
namespace {

Element element(Kind kind, const Text& name, std::int32_t blend)
{
    Element e = fixture::defaultElement(kind);
    set(e.common, "m_bstrName", Text{name});
    set(e.common, "m_bVisible", std::int32_t{1});
    set(e.common, "m_eBlendMode", std::int32_t{blend});
    return e;
}

Picture pic(const Text& image, Rect r, Edges fixed = {}) { return Picture{image, r, fixed}; }
const Text sheet = u"b-studio.bmp";

TextStyle style(Colour c, std::int32_t align, std::int32_t effect = 0, Colour effectColour = {})
{
    return TextStyle{true, c, align, effect, effectColour};
}

Image image(const Text& name, int w, int h, bool withAlphaFeatures)
{
    // Four bytes a pixel in the order blue, green, red, alpha, row by row from y = 0. Colours are
    // not yet multiplied by alpha; sheetPixel does that.
    Image img{name, w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img.pixels[(std::size_t(y) * w + x) * 4];
            // Blue wraps at 256, so columns 91 and 347 both give 91; the x / 256 term in red sets
            // them 8 apart.
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            // Neighbours differ by 0x80 in red, so any blending of two of them shows.
            p[2] = std::uint8_t(0x10 + ((x + y) & 1) * 0x80 + (x / 256) * 8 + (name.size() % 7) * 16);
            p[3] = 255;
            if (withAlphaFeatures && x + y < 6) p[3] = 0;
            if (withAlphaFeatures && x >= 9 && x < 21 && y >= 7 && y < 19) p[3] = orbAlpha;
        }
    return img;
}

// Anchors are percentages of the parent's size and offsets are pixels added to them. The close
// button's left edge, anchor 100 and offset -16, lands at 198 - 16 = 182 in the preview and at 337
// - 16 = 321 in the larger window.
Element child(Kind kind, std::int32_t type, Rect picture, Rect anchors, Rect offsets, std::int32_t blend = 0)
{
    Element e = element(kind, kind == Kind::Button ? u"SkinButton Object" : u"SkinStatic Object", blend);
    set(e.own, "m_Type", std::int32_t{type});
    // Only the caption bar's picture starts at column 100; its first 14 columns keep their width
    // while the rest fills the bar.
    pictures(e, "m_Normal").pictures[0] = pic(sheet, picture, {picture.left == 100 ? 14 : 0, 0, 0, 0});
    set(e.common, "m_Anchors", anchors);
    set(e.common, "m_Offset", offsets);
    return e;
}

void setState(Element& e, std::string_view state, Picture p, TextStyle t = {})
{
    auto& record = pictures(e, state);
    record.pictures[0] = p;
    record.texts[0] = t;
}

} // namespace

SkinModel skin()
{
    SkinModel m;
    m.settings = fixture::defaultGroup(settingsSchema());
    set(m.settings, "m_bSkinClientArea", Switch{true});
    m.images = {image(u"slider-h.bmp", 98, 13, false), image(sheet, 369, 255, true),
                image(u"checkboxes.tga", 51, 34, false)};

    Element form = element(Kind::Window, u"Form", 0);
    set(form.own, "m_bstrCaption", Text{u"Form Preview"});
    // Left, right, top and bottom borders, with fixed edges given as left, top, right, bottom. The
    // left one keeps 54 rows above and 24 below, so in the 157-pixel preview its middle covers 79
    // rows.
    auto& frame = pictures(form, "m_ActiveFrame").pictures;
    frame[0] = pic(sheet, {0, 0, 3, 255}, {0, 54, 0, 24});
    frame[1] = pic(sheet, {366, 0, 369, 255}, {0, 64, 0, 18});
    frame[2] = pic(sheet, {3, 0, 155, 29}, {110, 0, 0, 0});
    frame[3] = pic(sheet, {3, 234, 363, 255}, {11, 0, 10, 0});
    // A 9 x 9 tile laid from the client corner (3, 29): window pixel (100, 60) shows sheet pixel
    // (129 + 97 % 9, 63 + 31 % 9) = (136, 67).
    pictures(form, "m_Background").pictures[0] = pic(sheet, {129, 63, 138, 72});
    set(form.own, "m_rcMargins", Rect{3, 29, 3, 21});
    set(form.own, "m_szPreview", Size{198, 157});

    Element bar = child(Kind::Static, 2, {100, 0, 143, 27}, {0, 0, 100, 0}, {47, 0, -3, 27});
    Element title = element(Kind::Static, u"SkinStatic Object", 0);
    set(title.own, "m_Type", std::int32_t{-1000});
    pictures(title, "m_Normal").texts[0] = style(Colour::rgb(0, 0, 80), align::hcenter | align::vcenter);
    set(title.common, "m_Anchors", Rect{0, 0, 100, 0});
    set(title.common, "m_Offset", Rect{22, 6, -45, 19});
    // The bar runs from 47 to 195 in the preview, so the title spans 47 + 22 = 69 to 195 - 45 =
    // 150. It must be added before the bar is copied into the window's children.
    bar.children.push_back(title);
    form.children = {
        bar,
        child(Kind::Static, 0, {18, 234, 36, 255}, {0, 100, 100, 100}, {36, -21, -3, 0}),
        child(Kind::Button, 1, {347, 8, 358, 19}, {100, 0, 100, 0}, {-16, 7, -5, 18}),
        child(Kind::Static, 0, {0, 50, 7, 84}, {0, 0, 0, 0}, {0, 26, 3, 54}),
        child(Kind::Static, 0, {366, 71, 369, 88}, {100, 0, 100, 0}, {-3, 27, 0, 61}),
        child(Kind::Button, 4, {332, 8, 343, 19}, {100, 0, 100, 0}, {-28, 7, -17, 18}),
        child(Kind::Button, 5, {316, 8, 327, 19}, {100, 0, 100, 0}, {-40, 7, -29, 18}),
        child(Kind::Button, 7, {9, 7, 21, 19}, {0, 0, 0, 0}, {9, 7, 21, 19}, 1),
        child(Kind::Static, 0, {35, 0, 102, 27}, {0, 0, 0, 0}, {29, 0, 47, 27}),
    };

    Element button = element(Kind::Button, u"Button", 0);
    set(button.own, "m_bstrCaption", Text{u"SkinButton"});
    // The four states share this picture, so only text colour and effect tell them apart. It is 66
    // x 30 like buttonVisual, so the preview draws it unscaled.
    const Picture pill = pic(sheet, {36, 185, 102, 215}, {7, 7, 8, 6});
    const auto centred = align::hcenter | align::vcenter;
    setState(button, "m_Normal", pill, style(Colour::rgb(248, 239, 211), centred));
    setState(button, "m_Focused", pill, style(Colour::rgb(248, 239, 211), centred, 3, Colour::rgb(0, 0, 80)));
    setState(button, "m_Disabled", pill, style(Colour::rgb(192, 192, 192), centred));
    setState(button, "m_Highlighted", pill, style(Colour::rgb(253, 248, 238), centred, 2, Colour::rgb(0, 0, 80)));
    set(button.common, "m_rcVisual", buttonVisual);

    Element check = element(Kind::Toggle, u"Check Box", 1);
    set(check.own, "m_bstrCaption", Text{u"CheckBox"});
    const Text boxes = u"checkboxes.tga";
    const TextStyle toggleText = style(Colour::rgb(0, 0, 80), align::left | align::vcenter);
    // Indicators are 14 x 14 on a 17-pixel grid: normal, greyed and highlighted from left to
    // right, with the selected ones in the lower row. Disabled reuses the greyed one.
    setState(check, "m_Normal", pic(boxes, {1, 1, 15, 15}), toggleText);
    setState(check, "m_Selected", pic(boxes, {1, 18, 15, 32}), toggleText);
    setState(check, "m_GreyedNormal", pic(boxes, {18, 1, 32, 15}), toggleText);
    setState(check, "m_GreyedSelected", pic(boxes, {18, 18, 32, 32}), toggleText);
    setState(check, "m_HighlightedNormal", pic(boxes, {35, 1, 49, 15}), toggleText);
    setState(check, "m_HighlightedSelected", pic(boxes, {35, 18, 49, 32}), toggleText);
    setState(check, "m_Disabled", pic(boxes, {18, 1, 32, 15}), toggleText);
    set(check.common, "m_rcVisual", checkBoxVisual);

    Element hbar = element(Kind::ScrollBar, u"HScrollBar", 1);
    auto& parts = pictures(hbar, "m_Normal").pictures;
    const Text strip = u"slider-h.bmp";
    parts[0] = pic(strip, {0, 0, 16, 13}, {2, 0, 2, 0});
    parts[1] = pic(strip, {82, 0, 98, 13}, {2, 0, 2, 0});
    parts[2] = pic(strip, {19, 0, 29, 13}, {2, 0, 2, 0});
    parts[3] = pic(strip, {33, 0, 72, 13}, {2, 0, 2, 0});
    set(hbar.own, "m_nMax", std::int32_t{20});
    set(hbar.own, "m_nPage", std::int32_t{10});
    set(hbar.own, "m_nLine", std::int32_t{1});
    set(hbar.own, "m_nPos", std::int32_t{5});
    set(hbar.common, "m_rcVisual", scrollBarVisual);

    // The window stays first because a preview test edits elements.front() as the form.
    m.elements = {form, button, check, hbar};
    return m;
}

skinctl::compose::Pixel sheetPixel(const SkinModel& model, const char16_t* name, int x, int y)
{
    const Image* img = model.image(name);
    // Needs an image the model holds and a point inside it. At the orb's first pixel (9, 7), alpha
    // 128 turns blue 9 into 9 * 128 / 255 = 4.52, rounded to 5.
    const std::uint8_t* p = &img->bytes()[(std::size_t(y) * img->width + x) * 4];
    // Premultiplied by the definition, in floating point, as a check on the integer rounding.
    auto mul = [&](std::uint8_t c) { return std::uint8_t(std::lround(c * p[3] / 255.0)); };
    return skinctl::compose::pixel(mul(p[2]), mul(p[1]), mul(p[0]), p[3]);
}

} // namespace synthetic
