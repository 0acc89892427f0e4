/*
 * Finds four oleaut32 functions at run time and wraps them. The wrappers that need the DLL ask
 * library(), which loads it on the first request and afterwards returns the same table, or null if
 * loading failed; each wrapper then has its own fallback. Empty and VT_I4 variants are handled
 * without the table.
 */
#include "platform/win32/ole_automation.h"

namespace platform::win32::automation {
namespace {

struct Library {
    HMODULE module = nullptr;
    // decltype takes only the function's type, so naming it here does not link the program to the
    // DLL.
    decltype(&VariantChangeType) changeType = nullptr;
    decltype(&VariantClear) clearVariant = nullptr;
    decltype(&SysAllocStringLen) allocString = nullptr;
    decltype(&SysFreeString) freeString = nullptr;
};

template <typename F>
F procedure(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Loaded once and kept for the life of the process; the system directory only, so no
// oleaut32.dll beside the program or in the working folder can stand in for it.
const Library* library()
{
    // A failed load is kept as well and not tried again.
    static const Library loaded = [] {
        Library l;
        l.module = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!l.module)
            return l;
        l.changeType = procedure<decltype(l.changeType)>(l.module, "VariantChangeType");
        l.clearVariant = procedure<decltype(l.clearVariant)>(l.module, "VariantClear");
        l.allocString = procedure<decltype(l.allocString)>(l.module, "SysAllocStringLen");
        l.freeString = procedure<decltype(l.freeString)>(l.module, "SysFreeString");
        // All or nothing: one missing function empties the table, so a non-null library() means
        // all four can be called.
        if (!l.changeType || !l.clearVariant || !l.allocString || !l.freeString)
            l = Library{};
        return l;
    }();
    return loaded.module ? &loaded : nullptr;
}

} // namespace

void init(VARIANT& value)
{
    V_VT(&value) = VT_EMPTY;
}

HRESULT toI4(const VARIANT& given, LONG& number)
{
    if (V_VT(&given) == VT_I4) {
        number = V_I4(&given);
        return S_OK;
    }
    const Library* l = library();
    if (!l)
        return DISP_E_TYPEMISMATCH;
    VARIANT converted;
    init(converted);
    // On success the result is a plain VT_I4, which needs no clearing; on failure number is left
    // as it was.
    const HRESULT status = l->changeType(&converted, const_cast<VARIANT*>(&given), 0, VT_I4);
    if (SUCCEEDED(status))
        number = V_I4(&converted);
    return status;
}

void clear(VARIANT& value)
{
    if (V_VT(&value) != VT_EMPTY && V_VT(&value) != VT_I4)
        if (const Library* l = library())
            l->clearVariant(&value);
    // Back to VT_EMPTY, so clearing twice does no harm.
    init(value);
}

BSTR allocString(const std::u16string& text)
{
    const Library* l = library();
    if (!l)
        return nullptr; // the EXCEPINFO goes without its words
    return l->allocString(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
}

void freeString(BSTR text)
{
    if (text)
        if (const Library* l = library())
            l->freeString(text);
}

std::u16string textOf(BSTR text)
{
    // A BSTR's length sits in the four bytes before its first character.
    if (!text)
        return {};
    // The length counts bytes, not characters: three characters are stored as 6, and 6 / 2 gives
    // 3. Null characters inside the text are kept.
    const UINT bytes = reinterpret_cast<const UINT*>(text)[-1];
    return std::u16string(reinterpret_cast<const char16_t*>(text), bytes / sizeof(OLECHAR));
}

bool libraryLoaded()
{
    return GetModuleHandleW(L"oleaut32.dll") != nullptr;
}

} // namespace platform::win32::automation
