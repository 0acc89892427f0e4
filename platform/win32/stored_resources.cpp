// Stored resources are RCDATA resources of the program file, read in place.
#include "platform/stored_resources.h"

#include "platform/win32/resource_names.h"
#include "platform/win32/windows_text.h"

#include <windows.h>

namespace platform {

namespace win32 {

std::u16string resourceName(std::u16string_view storedName)
{
    std::u16string name;
    name.reserve(storedName.size());
    for (const char16_t c : storedName) {
        if (c >= u'a' && c <= u'z')
            name += static_cast<char16_t>(c - u'a' + u'A');
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            name += c;
        else
            name += u'_';
    }
    return name;
}

} // namespace win32

std::span<const std::uint8_t> storedResource(std::u16string_view name)
{
    if (name.empty())
        return {};
    const std::u16string resource = win32::resourceName(name);
    HRSRC found = FindResourceW(nullptr, win32::wide(resource), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    // A module's resources stay mapped as long as it is loaded: the whole run.
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(nullptr, found)};
}

} // namespace platform
