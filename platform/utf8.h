// UTF-8 to and from the platform's UTF-16 texts, for messages of the C++ library and the
// terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A lone surrogate becomes U+FFFD, so the result is always valid UTF-8.
std::string toUtf8(std::u16string_view text);
// An invalid sequence becomes U+FFFD.
std::u16string fromUtf8(std::string_view text);

} // namespace platform
