// Skins built in code for the stream's tests, fuzzer seeds and benchmark: every element
// follows the schema, so the writer's output is a stream the reader accepts.
#pragma once

#include "skinctl/core/model.h"
#include "skinctl/core/schema.h"

#include <span>
#include <string_view>

namespace skinctl::fixture {

// A value of the property's type holding zeros; a picture record gets its counts.
Value defaultValue(const PropertySpec& entry);
Group defaultGroup(Schema schema);
Element defaultElement(Kind kind);

// Replaces a property's value; throws std::logic_error when the group has no such
// property or it holds another type, which is a fault in the fixture itself.
void set(Group& group, std::string_view name, Value value);
PictureSet& pictures(Element& element, std::string_view name);

// An image of that size with distinct, deterministic pixels.
Image patternImage(Text name, std::int32_t width, std::int32_t height);

struct ImageSize {
    std::u16string_view name;
    std::int32_t width, height;
};

// A small but complete skin: every kind, every value type, non-ASCII texts, negative
// numbers, children nested three deep. Its pictures draw from the first two images, so
// each must be at least 4 x 3 pixels.
SkinModel smallSkin();
SkinModel smallSkin(std::span<const ImageSize> images);

// The window with its children and the first button of smallSkin(): every kind of
// record in a third of the bytes, for passes that read the stream once per byte.
SkinModel compactSkin();

// The sizes of the seven images of the real skin.
std::span<const ImageSize> realImageSizes();

} // namespace skinctl::fixture
