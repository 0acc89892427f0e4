// Finding and patching places in a written stream, for tests that corrupt it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace skinctl::fixture {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t get32(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b.at(at)) | std::uint32_t(b.at(at + 1)) << 8 | std::uint32_t(b.at(at + 2)) << 16 |
           std::uint32_t(b.at(at + 3)) << 24;
}

inline void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.at(at + i) = std::uint8_t(v >> (8 * i));
}

// Where the nth counted UTF-16 text equal to `text` begins (its count).
template <class Char> std::size_t textAt(const Bytes& b, std::basic_string_view<Char> text, int nth = 0)
{
    Bytes needle(4);
    put32(needle, 0, std::uint32_t(text.size()));
    for (Char c : text) needle.push_back(std::uint8_t(char16_t(c) & 0xff)), needle.push_back(std::uint8_t(char16_t(c) >> 8));
    auto at = b.begin();
    for (int i = 0;; ++i, ++at) {
        at = std::search(at, b.end(), needle.begin(), needle.end());
        if (at == b.end()) throw std::logic_error("text not in the stream");
        if (i == nth) return std::size_t(at - b.begin());
    }
}

// The parts of the nth property of that name.
struct PropertyAt {
    std::size_t name, size, value;
    std::uint32_t valueSize;
    std::size_t end() const { return value + valueSize; }
};

inline PropertyAt propertyAt(const Bytes& b, std::string_view name, int nth = 0)
{
    PropertyAt p{};
    p.name = textAt(b, name, nth);
    p.size = p.name + 4 + 2 * name.size();
    p.value = p.size + 4;
    p.valueSize = get32(b, p.size);
    return p;
}

} // namespace skinctl::fixture
