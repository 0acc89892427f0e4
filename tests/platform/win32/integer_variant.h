// A VT_I4 variant, as automation arguments and accessibility child ids travel.
#pragma once

#include <windows.h>
#include <oaidl.h>

inline VARIANT i4(LONG value)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return v;
}
