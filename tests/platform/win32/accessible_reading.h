// What a screen reader reads of a window's accessible object, through oleacc.
#pragma once

#include "integer_variant.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <string>

inline std::wstring takeText(BSTR text)
{
    std::wstring s = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return s;
}

struct Read {
    LONG role = 0;
    std::wstring name, value, description, action, shortcut;
    LONG state = 0;
    RECT place{};
};

// Everything a client reads of one element: the object itself (CHILDID_SELF) or a part.
inline Read readElement(IAccessible* object, LONG id)
{
    Read r;
    const VARIANT child = i4(id);
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(object->get_accRole(child, &v), S_OK);
    r.role = V_VT(&v) == VT_I4 ? V_I4(&v) : -1;
    VariantInit(&v);
    EXPECT_EQ(object->get_accState(child, &v), S_OK);
    r.state = V_VT(&v) == VT_I4 ? V_I4(&v) : -1;
    BSTR text = nullptr;
    object->get_accName(child, &text);
    r.name = takeText(text);
    object->get_accValue(child, &text);
    r.value = takeText(text);
    object->get_accDescription(child, &text);
    r.description = takeText(text);
    object->get_accDefaultAction(child, &text);
    r.action = takeText(text);
    object->get_accKeyboardShortcut(child, &text);
    r.shortcut = takeText(text);
    LONG x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(object->accLocation(&x, &y, &w, &h, child), S_OK);
    r.place = RECT{x, y, x + w, y + h};
    return r;
}

// The window's client object, with a reference for the caller; null with a failure.
inline IAccessible* clientObject(HWND window)
{
    IAccessible* object = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    return object;
}
