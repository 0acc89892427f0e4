// The program's answer to its command line, given before any window is made.
#pragma once

#include <optional>
#include <string>

namespace app {

// The text to print for "--help" or "--version" standing alone; nothing for any other
// command line, which the program ignores as it starts its window.
std::optional<std::u16string> commandLineAnswer(int argc, const char* const* argv);

} // namespace app
