/*
 * Looks up properties, images and elements by a linear scan in which the first match wins.
 */
#include "model.h"

namespace skinctl {

const Value* find(const Group& group, std::string_view name)
{
    for (const auto& p : group)
        if (p.name == name) return &p.value;
    return nullptr;
}

Text Element::name() const
{
    const Text* t = get<Text>(common, "m_bstrName");
    return t ? *t : Text{};
}

const Image* SkinModel::image(const Text& name) const
{
    for (const auto& i : images)
        if (i.name == name) return &i;
    return nullptr;
}

const Element* SkinModel::element(std::u16string_view name) const
{
    // An element without m_bstrName has an empty name, so an empty name here finds the first such
    // element.
    for (const auto& e : elements)
        if (e.name() == name) return &e;
    return nullptr;
}

} // namespace skinctl
