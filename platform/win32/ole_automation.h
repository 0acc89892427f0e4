// The few automation helpers the COM calls need, without making oleaut32 (and with it
// ole32 and the RPC runtime) part of every start-up. A call with VT_EMPTY and VT_I4
// arguments and no error needs none of them; oleaut32 is loaded on the first call that
// does: a coercion from another type, a string in an EXCEPINFO, a variant to free.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

namespace platform::win32::automation {

// What VariantInit does, without the DLL: an empty variant.
void init(VARIANT& value);

// VariantChangeType to VT_I4; VT_I4 itself is copied without oleaut32.
HRESULT toI4(const VARIANT& given, LONG& number);

// VariantClear; VT_EMPTY and VT_I4 hold nothing to free.
void clear(VARIANT& value);

// SysAllocStringLen (null if oleaut32 cannot be loaded), SysFreeString and the BSTR's text.
BSTR allocString(const std::u16string& text);
void freeString(BSTR text);
std::u16string textOf(BSTR text);

// Whether oleaut32 is in the process, for the test that it is not loaded by a plain call.
bool libraryLoaded();

} // namespace platform::win32::automation
