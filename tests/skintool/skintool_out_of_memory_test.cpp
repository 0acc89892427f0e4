// When memory runs out, skintool says which command ran out and on which file, in one
// line, and exits with status 1.
#include "skintool_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

#if !defined(__SANITIZE_ADDRESS__)
TEST(SkintoolOutOfMemory, NamesTheCommandAndTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The stored skin with a 4096 x 4096 template image: a 64 MiB stream, whose reading
    // takes more than the limit below leaves once Qt is loaded (it needs about 190 MiB).
    skinctl::SkinModel skin = storedSkin();
    ASSERT_GE(skin.images.size(), 3u);
    skinctl::Image& large = skin.images[2];
    large.width = large.height = 4096;
    large.pixels.assign(std::size_t(4096) * 4096 * 4, 0xff);
    const auto bytes = skinctl::writeSkin(skin);
    const QString big = dir.filePath("big.skin");
    writeFile(big, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    ASSERT_EQ(skintool({"check", big}).status, 0) << "the large skin is sound";

    const rlim_t limit = rlim_t(128) << 20;
    const QString out = dir.filePath("out");
    const std::pair<QStringList, QString> cases[] = {
        {{"check", big}, "skintool: check: out of memory while reading " + big + "\n"},
        {{"dump", big, out}, "skintool: dump: out of memory while unpacking " + big + " into " + out + "\n"},
        {{"render", big, out + ".png"}, "skintool: render: out of memory while reading " + big + "\n"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome run = skintool(arguments, 60, QProcessEnvironment::systemEnvironment(), limit);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.toStdString(), message.toStdString());
    }
}
#endif

} // namespace
