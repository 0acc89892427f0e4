// Writes seeds for stream_read_fuzzer into DIR: valid streams, and copies of them cut
// short or with one bit flipped, so that the fuzzer starts deep inside the format.
#include "skin_fixture.h"
#include "skinctl/core/stream.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

void save(const fs::path& dir, const std::string& name, const Bytes& bytes)
{
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
}

// The stream itself, `variants` cuts spread over its length and as many single-bit flips.
void saveFamily(const fs::path& dir, const std::string& stem, const Bytes& bytes, std::size_t variants)
{
    save(dir, stem, bytes);
    for (std::size_t i = 1; i <= variants; ++i) {
        const std::size_t at = bytes.size() * i / (variants + 1);
        save(dir, stem + "-cut-" + std::to_string(at), Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(at)));
        Bytes flipped = bytes;
        flipped[at] ^= std::uint8_t(1u << (i % 8));
        save(dir, stem + "-flip-" + std::to_string(at), flipped);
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
        saveFamily(dir, "small", skinctl::writeSkin(skinctl::fixture::smallSkin()), 24);
        saveFamily(dir, "compact", skinctl::writeSkin(skinctl::fixture::compactSkin()), 24);
        if (argc == 3) {
            std::ifstream in(argv[2], std::ios::binary);
            if (!in) throw std::runtime_error(std::string("cannot read ") + argv[2]);
            saveFamily(dir, "stored", Bytes(std::istreambuf_iterator<char>(in), {}), 4);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
