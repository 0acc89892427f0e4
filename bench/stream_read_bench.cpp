// Reading and validating the stored skin against copying its bytes: the stream is mostly
// pixels, so the reader should stay within 3x of the copy. Run both in one process, e.g.
//   stream_read_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
// and compare the medians.
#include "skin_fixture.h"
#include "skinctl/core/stream.h"

#include <benchmark/benchmark.h>

#ifdef STORED_SKIN_RESOURCE
#include <QResource>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Input {
    Bytes bytes;
    const char* source;
};

// The stored skin when this build packs it, otherwise a skin in code with images of the
// real sizes, so that the pixel bulk is the same.
const Input& input()
{
    static const Input in = [] {
#ifdef STORED_SKIN_RESOURCE
        const QResource stored(STORED_SKIN_RESOURCE);
        if (stored.isValid()) return Input{Bytes(stored.data(), stored.data() + stored.size()), "stored skin"};
#endif
        return Input{skinctl::writeSkin(skinctl::fixture::smallSkin(skinctl::fixture::realImageSizes())),
                     "fixture with the real image sizes"};
    }();
    return in;
}

void label(benchmark::State& state)
{
    state.SetLabel(input().source);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(input().bytes.size()));
}

void BM_CopyBytes(benchmark::State& state)
{
    const Bytes& bytes = input().bytes;
    for (auto _ : state) {
        Bytes copy(bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    label(state);
}
BENCHMARK(BM_CopyBytes);

template <auto read> void readEachTime(benchmark::State& state)
{
    const Bytes& bytes = input().bytes;
    for (auto _ : state) {
        auto skin = read(bytes);
        if (!skin.ok()) {
            state.SkipWithError(skin.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(skin->images.data());
        benchmark::ClobberMemory();
    }
    label(state);
}

void BM_ReadSkin(benchmark::State& state) { readEachTime<skinctl::readSkin>(state); }
BENCHMARK(BM_ReadSkin);

// As the program reads its embedded skin: validated, with the pixels left in place.
void BM_ReadSkinInPlace(benchmark::State& state) { readEachTime<skinctl::readSkinInPlace>(state); }
BENCHMARK(BM_ReadSkinInPlace);

} // namespace

BENCHMARK_MAIN();
