// The reader's allocations stay a small multiple of its input, whatever the input claims.
// This binary counts every allocation through a replaced global operator new.
#include "skin_fixture.h"
#include "stream_bytes.h"
#include "skinctl/core/stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0}, peak{0};

// Each block carries its size in front so that delete can subtract it.
constexpr std::size_t header = alignof(std::max_align_t);

void* allocate(std::size_t n)
{
    void* p = std::malloc(n + header);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    std::size_t now = live += n;
    for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {}
    return static_cast<char*>(p) + header;
}

void release(void* p) noexcept
{
    if (!p) return;
    void* block = static_cast<char*>(p) - header;
    live -= *static_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace skinctl {
namespace {

using fixture::Bytes;
using fixture::put32;

// The most the reader held at once, beyond what was live before it started.
std::size_t peakWhileReading(const Bytes& bytes)
{
    const std::size_t before = live;
    peak = before;
    auto read = readSkin(bytes);
    const std::size_t most = peak - before;
    return most;
}

// Generous for the model's bookkeeping, and far below any count an input could claim.
constexpr std::size_t allowedPerInputByte = 32;

TEST(StreamMemory, ReadingTheSmallSkinTakesASmallMultipleOfItsSize)
{
    const Bytes bytes = writeSkin(fixture::smallSkin());
    EXPECT_LE(peakWhileReading(bytes), allowedPerInputByte * bytes.size());
}

TEST(StreamMemory, ClaimedCountsAllocateNothingBeyondTheInput)
{
    const Bytes good = writeSkin(fixture::smallSkin());
    const std::size_t images = fixture::propertyAt(good, "m_bSkinClientArea").end();
    const std::size_t firstElement = fixture::propertyAt(good, "m_bstrCaption").name - 8;
    struct Claim {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    const Claim claims[] = {
        {"property count", 8, 0xffffffff},
        {"image count", images, 0xffffffff},
        {"image height", images + 8, 16384}, // with a byte count to match, below
        {"element count", firstElement - 4, 0xffffffff},
        {"first text count", 12, 0x7fffffff},
    };
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        put32(bytes, c.at, c.value);
        if (c.at == images + 8) put32(bytes, images + 12, 4 * 16384 * 4);
        EXPECT_LE(peakWhileReading(bytes), allowedPerInputByte * bytes.size());
    }
}

} // namespace
} // namespace skinctl
