// How a stored resource's name ("skin/Skin1.skin") becomes the name of the RCDATA resource
// that holds it in the program file (SKIN_SKIN1_SKIN): ASCII letters upper-cased, digits
// kept, every other character an underscore. Resource compilers upper-case names and
// take few characters besides, so the rule keeps to what every one of them reads; the
// CMake function platform_stored_resources (stored_resources.cmake) applies the same rule.
// A name must begin with a letter: one that begins with a digit would read as a number.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

std::u16string resourceName(std::u16string_view storedName);

} // namespace platform::win32
