// Arbitrary bytes into the stream reader.
#include "stream_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkStream(data, size);
    return 0;
}
