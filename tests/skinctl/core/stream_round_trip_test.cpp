#include "skin_fixture.h"
#include "stream_bytes.h"
#include "skinctl/core/stream.h"

#include <gtest/gtest.h>


namespace skinctl {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(StreamRoundTrip, SmallSkinComesBackEqualAndRewritesToTheSameBytes)
{
    const SkinModel skin = fixture::smallSkin();
    const Bytes bytes = writeSkin(skin);
    auto read = readSkin(bytes);
    ASSERT_TRUE(read.ok()) << read.error().message << " at " << read.error().offset;
    EXPECT_EQ(*read, skin);
    EXPECT_EQ(writeSkin(*read), bytes);
}

TEST(StreamRoundTrip, ReadInPlaceLeavesThePixelsInTheStreamAndEqualsACopyingRead)
{
    const SkinModel skin = fixture::smallSkin(fixture::realImageSizes());
    const Bytes bytes = writeSkin(skin);
    auto inPlace = readSkinInPlace(bytes);
    ASSERT_TRUE(inPlace.ok()) << inPlace.error().message;
    EXPECT_EQ(*inPlace, skin);
    EXPECT_EQ(writeSkin(*inPlace), bytes);
    for (const Image& image : inPlace->images) {
        EXPECT_TRUE(image.pixels.empty()) << "no copy of " << image.width << " x " << image.height;
        EXPECT_GE(image.borrowed.data(), bytes.data());
        EXPECT_LE(image.borrowed.data() + image.borrowed.size(), bytes.data() + bytes.size());
    }
    // A corrupt stream is refused the same way by both.
    Bytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2));
    auto copying = readSkin(cut);
    auto borrowing = readSkinInPlace(cut);
    ASSERT_FALSE(copying.ok());
    ASSERT_FALSE(borrowing.ok());
    EXPECT_EQ(borrowing.error().message, copying.error().message);
    EXPECT_EQ(borrowing.error().offset, copying.error().offset);
}

TEST(StreamRoundTrip, EveryKindWithDefaultsRoundTrips)
{
    SkinModel skin = fixture::smallSkin();
    skin.elements.clear();
    for (std::int32_t tag = 1; tag <= 8; ++tag) skin.elements.push_back(fixture::defaultElement(Kind(tag)));
    auto read = readSkin(writeSkin(skin));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(*read, skin);
}

TEST(StreamRoundTrip, SkinWithRealImageSizesRoundTrips)
{
    const SkinModel skin = fixture::smallSkin(fixture::realImageSizes());
    auto read = readSkin(writeSkin(skin));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(*read, skin);
}

// Pins the byte layout written down in docs/skin-stream.md, which a round trip alone
// cannot: a reader and writer could agree on a wrong layout.
TEST(StreamLayout, HeaderAndFirstPropertiesAreLaidOutAsDocumented)
{
    SkinModel skin = fixture::smallSkin();
    fixture::set(skin.settings, "m_bstrAuthor", Text(u"A\u0645"));
    const Bytes bytes = writeSkin(skin);
    const Bytes expected{
        'Z', 'S', 'K', 'N', 1, 0, 0, 0, // magic, version
        10, 0, 0, 0,                    // ten settings
        12, 0, 0, 0,                    // name "m_bstrAuthor" in UTF-16 units
        'm', 0, '_', 0, 'b', 0, 's', 0, 't', 0, 'r', 0, 'A', 0, 'u', 0, 't', 0, 'h', 0, 'o', 0, 'r', 0,
        8, 0, 0, 0,                     // value size: count + two units
        2, 0, 0, 0, 'A', 0, 0x45, 0x06, // the text "A" + U+0645
    };
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(expected.size())), expected);
}

TEST(StreamLayout, ValuesHaveTheirDocumentedSizes)
{
    // Each property's stored size, as the reader checks it, for the fixture's values.
    const Bytes bytes = writeSkin(fixture::smallSkin());
    auto sizeOf = [&](std::string_view name) { return fixture::propertyAt(bytes, name).valueSize; };
    struct Case {
        std::string_view property;
        std::uint32_t size;
    };
    const Case cases[] = {
        {"m_nHue", 4},
        {"m_BackColor", 3},        // the skin's byte triple comes first in the stream
        {"m_bApplyColors", 2},
        {"m_rcMargins", 16},
        {"m_szPreview", 8},
        {"m_LogFont", 24 + 4 + 2 * 5},       // "Amiri"
        {"m_OnActivate", 4 + 4 + 2 * 4},     // kind, "افتح"
        {"m_ActiveFrame", 4 * 32 + 4 * 4 + 2 * 2 * 11}, // four records, four names, two "pattern.bmp"
        {"m_MenuBar", 2 * 32 + 4 * 20 + 2 * 4 + 2 * 4 + 2 * 9},  // one "sheet.tga"
    };
    for (const Case& c : cases) EXPECT_EQ(sizeOf(c.property), c.size) << c.property;
}

} // namespace
} // namespace skinctl
