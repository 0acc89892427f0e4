// The skin as data: settings, images and the element tree, with no dependency on Qt.
//
// Every group of properties is a list of named values in the order its schema
// (schema.h) gives; the stream (stream.h) and the readable description keep that order.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace skinctl {

using Text = std::u16string;

// Right and bottom are exclusive.
struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Widths of the edges that keep their size when a picture is stretched.
struct Edges {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Edges&, const Edges&) = default;
};

struct Size {
    std::int32_t width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A 16-bit on/off setting of the skin itself.
struct Switch {
    bool on = false;
    friend bool operator==(const Switch&, const Switch&) = default;
};

// Three raw bytes, kept exactly as stored (the skin-level colours and the window background).
struct ByteTriple {
    std::array<std::uint8_t, 3> bytes{};
    friend bool operator==(const ByteTriple&, const ByteTriple&) = default;
};

// A 32-bit colour: red in the lowest byte, then green, then blue; the top byte is 0.
struct Colour {
    std::uint32_t value = 0;
    static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return Colour{std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16};
    }
    std::uint8_t red() const { return value & 0xff; }
    std::uint8_t green() const { return (value >> 8) & 0xff; }
    std::uint8_t blue() const { return (value >> 16) & 0xff; }
    friend bool operator==(const Colour&, const Colour&) = default;
};

// Bits of TextStyle::align. Left and top are 0.
namespace align {
inline constexpr std::int32_t left = 0, hcenter = 1, right = 2;
inline constexpr std::int32_t top = 0, vcenter = 4, bottom = 8;
} // namespace align

// How a caption is drawn. `present` is false where a state names no caption style.
struct TextStyle {
    bool present = false;
    Colour colour;
    std::int32_t align = 0;
    std::int32_t effect = 0; // 0 none; 2 and 3 are drawn in effectColour
    Colour effectColour;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A rectangle of a named image; an empty image name means "no picture".
struct Picture {
    Text image;
    Rect rect;
    Edges fixed;
    bool empty() const { return image.empty(); }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// The record behind every picture-like property: a state, a frame of four borders, a
// scroll bar state of four pictures, a menu with its text styles and selection colours.
// How many of each it holds is fixed by the property's schema.
struct PictureSet {
    std::vector<Picture> pictures;
    std::vector<TextStyle> texts;
    std::vector<Colour> colours;
    friend bool operator==(const PictureSet&, const PictureSet&) = default;
};

// A font setting; an empty face means "the skin names no font".
struct Font {
    Text face;
    std::int32_t height = 0, weight = 0, italic = 0, underline = 0, strikeOut = 0, charset = 0;
    bool empty() const { return face.empty(); }
    friend bool operator==(const Font&, const Font&) = default;
};

// What an event is bound to; kind 0 is "no action".
struct Action {
    std::int32_t kind = 0;
    Text argument;
    friend bool operator==(const Action&, const Action&) = default;
};

using Value = std::variant<Text, std::int32_t, Switch, ByteTriple, Colour, Rect, Size, PictureSet,
                           Font, Action>;

struct Property {
    std::string name;
    Value value;
    friend bool operator==(const Property&, const Property&) = default;
};

using Group = std::vector<Property>;

// Finds a property by name; nullptr when the group has none of that name.
const Value* find(const Group& group, std::string_view name);

// Typed look-ups; they return nullptr when the property is missing or of another type.
template <class T> const T* get(const Group& group, std::string_view name)
{
    const Value* v = find(group, name);
    return v ? std::get_if<T>(v) : nullptr;
}

enum class Kind : std::int32_t {
    Window = 1,
    Static = 2,
    Button = 3,
    Toggle = 4,
    ScrollBar = 5,
    Tab = 6,
    Frame = 7,
    Misc = 8,
};

struct Element {
    Kind kind = Kind::Static;
    Group own;     // the kind's own properties
    Group events;  // empty for kinds without events
    Group common;  // the same for every kind, ending with m_bstrName and m_bstrTag
    std::vector<Element> children;

    Text name() const;
    const PictureSet* pictures(std::string_view property) const { return get<PictureSet>(own, property); }
    friend bool operator==(const Element&, const Element&) = default;
};

// 32-bit pixels, bytes B, G, R, A, top row first: bytes().size() == width * height * 4.
// The pixels are the image's own, or borrowed where a stream was read in place.
struct Image {
    Text name;
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;           // the image's own; empty when borrowed
    std::span<const std::uint8_t> borrowed;     // left in the stream it was read from

    std::span<const std::uint8_t> bytes() const
    {
        return borrowed.data() ? borrowed : std::span<const std::uint8_t>(pixels);
    }
    friend bool operator==(const Image& a, const Image& b)
    {
        const auto pa = a.bytes(), pb = b.bytes();
        return a.name == b.name && a.width == b.width && a.height == b.height
               && std::equal(pa.begin(), pa.end(), pb.begin(), pb.end());
    }
};

struct SkinModel {
    Group settings;
    std::vector<Image> images;
    Text rootName, rootTag;
    std::vector<Element> elements;

    const Image* image(const Text& name) const;
    // The top-level element of that name, or nullptr.
    const Element* element(std::u16string_view name) const;
    friend bool operator==(const SkinModel&, const SkinModel&) = default;
};

} // namespace skinctl
