// Writes the stored skin grown large in one way, for measuring what skintool needs:
//   large_skin STORED OUT image WIDTH HEIGHT   its largest image made WIDTH x HEIGHT
//   large_skin STORED OUT images COUNT         COUNT more copies of its first image
//   large_skin STORED OUT text UNITS [CODE]    an author text of UNITS times U+CODE (hex; 61)
#include "skinctl/core/stream.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fputs("usage: large_skin STORED OUT image WIDTH HEIGHT | images COUNT | text UNITS\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> stored{std::istreambuf_iterator<char>(in), {}};
    auto skin = skinctl::readSkin(stored);
    if (!skin) {
        std::fprintf(stderr, "%s: %s\n", argv[1], skin.error().message.c_str());
        return 1;
    }
    const std::string kind = argv[3];
    const long n = std::atol(argv[4]);
    if (kind == "image" && argc == 6) {
        skinctl::Image& big = skin->images.at(2);
        big.width = std::int32_t(n);
        big.height = std::int32_t(std::atol(argv[5]));
        big.pixels.assign(std::size_t(big.width) * std::size_t(big.height) * 4, 0x5a);
    } else if (kind == "images") {
        for (long i = 0; i < n; ++i) {
            skinctl::Image copy = skin->images.at(0);
            const std::string name = "copy" + std::to_string(i) + ".bmp";
            copy.name.assign(name.begin(), name.end());
            skin->images.push_back(std::move(copy));
        }
    } else if (kind == "text") {
        for (auto& p : skin->settings)
            if (p.name == "m_bstrAuthor")
                p.value = skinctl::Text(std::size_t(n), char16_t(argc > 5 ? std::strtol(argv[5], nullptr, 16) : 0x61));
    } else {
        std::fputs("large_skin: unknown kind\n", stderr);
        return 2;
    }
    const auto bytes = skinctl::writeSkin(*skin);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return out ? 0 : 1;
}
