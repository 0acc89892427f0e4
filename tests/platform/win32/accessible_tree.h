// Every part under an accessible object, depth first, as a screen reader walks it with
// AccessibleChildren: visit(object, id) for each, with the part's own object and
// CHILDID_SELF for a child that is an object of its own, and the parent's object and the
// part's id for a simple part.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <vector>

template <typename Visit>
void visitParts(IAccessible* object, Visit&& visit, int depth = 0)
{
    LONG count = 0;
    if (depth > 4 || FAILED(object->get_accChildCount(&count)) || count <= 0)
        return;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got)))
        return;
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        IAccessible* inner = nullptr;
        if (V_VT(&child) == VT_I4) {
            visit(object, V_I4(&child));
        } else if (V_VT(&child) == VT_DISPATCH && V_DISPATCH(&child)
                   && SUCCEEDED(V_DISPATCH(&child)->QueryInterface(IID_IAccessible,
                                                                   reinterpret_cast<void**>(&inner)))) {
            visit(inner, CHILDID_SELF);
            visitParts(inner, visit, depth + 1);
            inner->Release();
        }
        VariantClear(&child);
    }
}
