/*
 * Reads typed properties of an element and turns a missing or wrongly typed one into a fallback, a
 * null pointer or an empty text. Pointers returned lead into the element, so they last only while
 * it lives unchanged.
 */
#include "skinctl/core/element_queries.h"

namespace skinctl {

Blend blendOf(const Element& element)
{
    const auto* mode = get<std::int32_t>(element.common, "m_eBlendMode");
    // A missing mode, or a value other than 1, means Copy.
    return mode && *mode == 1 ? Blend::Alpha : Blend::Copy;
}

const Picture* pictureOf(const Element& element, std::string_view property, std::size_t index)
{
    const PictureSet* set = element.pictures(property);
    if (!set || index >= set->pictures.size() || set->pictures[index].empty()) return nullptr;
    return &set->pictures[index];
}

const TextStyle* textOf(const Element& element, std::string_view property)
{
    const PictureSet* set = element.pictures(property);
    if (!set || set->texts.empty() || !set->texts.front().present) return nullptr;
    return &set->texts.front();
}

std::int32_t intOf(const Element& element, std::string_view property, std::int32_t fallback)
{
    const auto* v = get<std::int32_t>(element.own, property);
    return v ? *v : fallback;
}

Text textValue(const Element& element, std::string_view property)
{
    const auto* t = get<Text>(element.own, property);
    return t ? *t : Text{};
}

} // namespace skinctl
