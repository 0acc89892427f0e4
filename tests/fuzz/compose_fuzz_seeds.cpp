// Writes seeds for compose_fuzzer into DIR: the fixture's skins and any real stream named on
// the command line, each behind a few headers of window size, scale and states.
#include "skin_fixture.h"
#include "skinctl/core/stream.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// 337 x 416 and 198 x 157 at 1, 1.5 and 2, with hovered and pressed title-bar buttons.
constexpr std::array<std::array<std::uint8_t, 8>, 4> headers{{
    {337 & 0xff, 337 >> 8, 416 & 0xff, 416 >> 8, 0, 0, 0, 0x3f},
    {198, 0, 157, 0, 2, 0x12, 2, 0x1e},
    {198, 0, 157, 0, 4, 0x47, 12, 0x0f},
    {337 & 0xff, 337 >> 8, 416 & 0xff, 416 >> 8, 2, 0x05, 5, 0x77},
}};

void saveWithHeaders(const fs::path& dir, const std::string& stem, const Bytes& stream)
{
    for (std::size_t i = 0; i < headers.size(); ++i) {
        std::ofstream out(dir / (stem + "-" + std::to_string(i)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(headers[i].data()), std::streamsize(headers[i].size()));
        out.write(reinterpret_cast<const char*>(stream.data()), std::streamsize(stream.size()));
        if (!out) throw std::runtime_error("cannot write into " + dir.string());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s DIR [STREAM]\n", argv[0]);
        return 2;
    }
    try {
        const fs::path dir = argv[1];
        fs::create_directories(dir);
        saveWithHeaders(dir, "small", skinctl::writeSkin(skinctl::fixture::smallSkin()));
        saveWithHeaders(dir, "compact", skinctl::writeSkin(skinctl::fixture::compactSkin()));
        if (argc == 3) {
            std::ifstream in(argv[2], std::ios::binary);
            if (!in) throw std::runtime_error(std::string("cannot read ") + argv[2]);
            saveWithHeaders(dir, "stored", Bytes(std::istreambuf_iterator<char>(in), {}));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
