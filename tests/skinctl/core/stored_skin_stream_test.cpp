// The skin the program embeds reads and writes back to exactly its bytes.
#include "skinctl/core/stream.h"

#include <QResource>
#include <gtest/gtest.h>

namespace skinctl {
namespace {

TEST(StoredSkinStream, RewritesToTheSameBytes)
{
    const QResource resource(":/skin/Skin1.skin");
    ASSERT_TRUE(resource.isValid());
    const std::span<const std::uint8_t> bytes(resource.data(), std::size_t(resource.size()));
    auto read = readSkin(bytes);
    ASSERT_TRUE(read.ok()) << read.error().message << " at " << read.error().offset;
    const std::vector<std::uint8_t> rewritten = writeSkin(*read);
    EXPECT_TRUE(std::equal(rewritten.begin(), rewritten.end(), bytes.begin(), bytes.end()));
}

} // namespace
} // namespace skinctl
