/*
 * Builds skin models in memory, so that tests need no skin file. The schemas drive it: each
 * property gets a default value, the properties form groups, and the groups form an element of a
 * given kind. Tests then overwrite single properties by name, and a wrong name or value type
 * throws at once instead of leaving a default in place. The ready-made skins are put together the
 * same way, with generated images whose bytes follow from their position.
 */
#include "skin_fixture.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace skinctl::fixture {

// The value returned also fixes the property's type, which set() later insists on. std::clamp
// needs least to be no greater than most. A Rect whose range is 1 to 10 starts as 1, 1, 1, 1.
Value defaultValue(const PropertySpec& entry)
{
    // Zero, or the nearest value the property's range allows.
    const std::int32_t zero = std::clamp(0, entry.least, entry.most);
    switch (entry.type) {
    case ValueType::Text: return Text{};
    case ValueType::Int: return std::int32_t{0};
    case ValueType::Switch: return Switch{};
    case ValueType::ByteTriple: return ByteTriple{};
    case ValueType::Colour: return Colour{};
    case ValueType::Rect: return Rect{zero, zero, zero, zero};
    case ValueType::Size: return Size{zero, zero};
    case ValueType::Font: return Font{};
    case ValueType::Action: return Action{};
    case ValueType::PictureSet:
        // Makes as many empty pictures, styles and colours as the schema asks for, so callers can
        // assign to a slot by index without resizing.
        return PictureSet{std::vector<Picture>(entry.pictures), std::vector<TextStyle>(entry.texts),
                          std::vector<Colour>(entry.colours)};
    }
    // Reached only if a value type is added without a case above.
    throw std::logic_error("value type without a default");
}

// Keeps the properties in the schema's order, one for each entry.
Group defaultGroup(Schema schema)
{
    Group group;
    for (const PropertySpec& entry : schema) group.push_back(Property{std::string(entry.name), defaultValue(entry)});
    return group;
}

// The kind chooses the element's own properties and events; the common ones are the same for all
// kinds.
Element defaultElement(Kind kind)
{
    Element e;
    e.kind = kind;
    e.own = defaultGroup(ownSchema(kind));
    e.events = defaultGroup(eventSchema(kind));
    e.common = defaultGroup(commonSchema());
    return e;
}

void set(Group& group, std::string_view name, Value value)
{
    for (Property& p : group) {
        if (p.name != name) continue;
        // The value must hold the same alternative of the variant as the default it replaces. That
        // is why callers spell out types: m_bVisible takes a std::int32_t while m_bSkinClientArea
        // takes a Switch.
        if (p.value.index() != value.index()) throw std::logic_error("fixture: wrong type for " + std::string(name));
        p.value = std::move(value);
        return;
    }
    throw std::logic_error("fixture: no property " + std::string(name));
}

// Returns a reference into the element, for changing single slots in place. It searches only the
// element's own properties, and a property that is not a picture set counts as not found.
PictureSet& pictures(Element& element, std::string_view name)
{
    for (Property& p : element.own)
        if (p.name == name)
            if (auto* set = std::get_if<PictureSet>(&p.value)) return *set;
    throw std::logic_error("fixture: no picture property " + std::string(name));
}

Image patternImage(Text name, std::int32_t width, std::int32_t height)
{
    Image image{std::move(name), width, height, {}};
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    // Four bytes a pixel. Multiples of 7 alone would repeat after 256 bytes; the second term
    // shifts them, so byte 0 is 0 but byte 256 is 1792 + 1, which is 1 in a byte.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = std::uint8_t(i * 7 + i / 251);
    return image;
}

namespace {

Element named(Kind kind, Text name)
{
    Element e = defaultElement(kind);
    set(e.common, "m_bstrName", std::move(name));
    return e;
}

} // namespace

// Needs at least two images, or at() throws. The source rectangles below reach 4 x 3 in both, so
// smaller images would leave them partly outside.
SkinModel smallSkin(std::span<const ImageSize> images)
{
    SkinModel skin;
    skin.settings = defaultGroup(settingsSchema());
    set(skin.settings, "m_bstrAuthor", Text(u"مؤلف الجلد"));
    set(skin.settings, "m_bstrApplication", Text(u"Standard Skin"));
    set(skin.settings, "m_nHue", std::int32_t{-7});
    set(skin.settings, "m_BackColor", ByteTriple{{0xAE, 0x72, 0x60}});
    set(skin.settings, "m_PanelTextColor", ByteTriple{{0xFA, 0xF4, 0xE4}});
    set(skin.settings, "m_bSkinClientArea", Switch{true});

    for (const ImageSize& size : images) skin.images.push_back(patternImage(Text(size.name), size.width, size.height));
    const Text first = skin.images.at(0).name, second = skin.images.at(1).name;

    skin.rootTag = u"root tag";

    Element form = named(Kind::Window, u"Form");
    set(form.own, "m_bstrCaption", Text(u"الحاسبة"));
    PictureSet& frame = pictures(form, "m_ActiveFrame");
    frame.pictures[border::left] = Picture{first, {0, 0, 1, 3}, {0, 1, 0, 1}};
    frame.pictures[border::top] = Picture{first, {1, 0, 4, 1}, {1, 0, 1, 0}};
    PictureSet& menu = pictures(form, "m_MenuBar");
    menu.pictures[1] = Picture{second, {0, 0, 4, 3}, {}};
    menu.texts[0] = TextStyle{true, Colour::rgb(250, 242, 218), align::hcenter | align::vcenter, 3,
                              Colour::rgb(0, 0, 80)};
    menu.colours[1] = Colour::rgb(10, 36, 106);
    set(form.own, "m_BackColor", ByteTriple{{1, 2, 3}});
    set(form.own, "m_rcMargins", Rect{3, 29, 3, 21});
    set(form.own, "m_szPreview", Size{198, 157});
    set(form.own, "m_LogFont", Font{u"Amiri", -12, 700, 1, 0, 1, 178});
    set(form.events, "m_OnActivate", Action{2, u"افتح"});

    // Anchors are percentages of the window and offsets are added in pixels. In a window 337 wide
    // the left edge is 47 and the right edge 337 - 3 = 334.
    Element caption = named(Kind::Static, u"SkinStatic Object");
    set(caption.own, "m_Type", std::int32_t{2});
    pictures(caption, "m_Normal").pictures[0] = Picture{first, {1, 1, 4, 3}, {2, 0, 0, 0}};
    set(caption.common, "m_Anchors", Rect{0, 0, 100, 0});
    set(caption.common, "m_Offset", Rect{47, 0, -3, 27});
    Element titleText = named(Kind::Static, u"SkinStatic Object");
    set(titleText.own, "m_Type", std::int32_t{-1000});
    // Children are copied in, so each element must be complete before it is added to its parent:
    // first the title text, then the caption, then the form.
    caption.children.push_back(titleText);
    form.children.push_back(caption);
    Element close = named(Kind::Button, u"SkinButton Object");
    set(close.own, "m_Type", std::int32_t{1});
    set(close.events, "m_OnClick", Action{1, {}});
    form.children.push_back(close);
    skin.elements.push_back(form);

    Element button = named(Kind::Button, u"Button");
    set(button.own, "m_bstrCaption", Text(u"SkinButton"));
    // The margins 1, 1, 2, 1 leave a middle of one pixel in this 4 x 3 picture.
    pictures(button, "m_Normal") = PictureSet{{Picture{second, {0, 0, 4, 3}, {1, 1, 2, 1}}},
                                              {TextStyle{true, Colour::rgb(248, 239, 211), 5, 0, {}}}, {}};
    skin.elements.push_back(button);

    Element check = named(Kind::Toggle, u"Check Box");
    pictures(check, "m_Disabled").pictures[0] = Picture{second, {0, 0, 2, 2}, {}};
    set(check.common, "m_eBlendMode", std::int32_t{1});
    skin.elements.push_back(check);

    skin.elements.push_back(named(Kind::Static, u"Label"));

    Element scroll = named(Kind::ScrollBar, u"HScrollBar");
    // Only two slots are filled; the others keep their empty pictures, so the skin also has partly
    // filled sets.
    PictureSet& normal = pictures(scroll, "m_Normal");
    normal.pictures[scroll::lessArrow] = Picture{first, {0, 0, 2, 3}, {}};
    normal.pictures[scroll::thumb] = Picture{first, {1, 0, 4, 3}, {1, 0, 1, 0}};
    set(scroll.own, "m_nMax", std::int32_t{20});
    set(scroll.own, "m_nPos", std::int32_t{5});
    skin.elements.push_back(scroll);

    Element tab = named(Kind::Tab, u"Tab");
    pictures(tab, "m_Frame").pictures[0] = Picture{first, {0, 0, 4, 3}, {1, 1, 1, 1}};
    skin.elements.push_back(tab);

    Element frameElement = named(Kind::Frame, u"Frame");
    pictures(frameElement, "m_Caption").texts[0] = TextStyle{true, Colour::rgb(158, 174, 218), 5, 0, {}};
    skin.elements.push_back(frameElement);

    Element misc = named(Kind::Misc, u"MiscControls");
    pictures(misc, "m_StatusBar").pictures[0] = Picture{second, {0, 0, 3, 3}, {0, 1, 0, 1}};
    set(misc.common, "m_bstrTag", Text(u"tag"));
    set(misc.common, "m_bstrTooltip", Text(u"تلميح"));
    set(misc.common, "m_bVisible", std::int32_t{1});
    skin.elements.push_back(misc);
    return skin;
}

SkinModel smallSkin()
{
    static constexpr std::array<ImageSize, 2> sizes{ImageSize{u"pattern.bmp", 4, 3}, ImageSize{u"sheet.tga", 5, 4}};
    return smallSkin(sizes);
}

SkinModel compactSkin()
{
    SkinModel skin = smallSkin();
    // Keeps the first two elements, the form with its children and the button, so it depends on
    // the order in which smallSkin() adds them. Settings and images stay.
    skin.elements.resize(2);
    return skin;
}

std::span<const ImageSize> realImageSizes()
{
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr std::array<ImageSize, 7> sizes{
        ImageSize{u"slider-h.bmp", 98, 13},    ImageSize{u"slider-v.bmp", 13, 98},
        ImageSize{u"b-studio.bmp", 369, 255},  ImageSize{u"slider-v-a.bmp", 13, 98},
        ImageSize{u"slider-h-a.bmp", 98, 13},  ImageSize{u"checkboxes.tga", 51, 34},
        ImageSize{u"radiobuttons.tga", 64, 32},
    };
    return sizes;
}

} // namespace skinctl::fixture
