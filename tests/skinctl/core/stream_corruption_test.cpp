/*
 * Checks that readSkin refuses damaged streams and names the right place and byte offset when it
 * does. A table of cases spoils a freshly written stream, either by patching bytes found through
 * propertyAt and textAt or by writing a changed model, and hands back the offset to expect; one
 * test runs the table and compares. Further tests hold the accepting side of two rules, then cut a
 * compact stream at each length and flip a byte at each position. The expected offsets and
 * messages rest on the small skin's exact contents and order, so changing that fixture can shift
 * element numbers, occurrence numbers and sizes here.
 */
#include "skin_fixture.h"
#include "stream_bytes.h"
#include "skinctl/core/stream.h"
#include "skinctl/core/stream_format.h"

#include <gtest/gtest.h>

#include <functional>

namespace skinctl {
namespace {

using fixture::Bytes;
using fixture::propertyAt;
using fixture::put32;
using fixture::textAt;

// Each case spoils the small skin's stream, by a byte patch, a cut or by writing a model
// that breaks a rule, and returns the offset the reader must report.
struct Corruption {
    std::string_view what;
    // Gets a freshly written small skin, which it may patch, resize or replace whole. The returned
    // offset refers to the stream as the case leaves it, not as it came in.
    std::function<std::size_t(Bytes&)> apply;
    // Looked up as a substring of the reader's message, so a case may leave out the place in front
    // or the tail behind.
    std::string_view message;
};

SkinModel small() { return fixture::smallSkin(); }

// Writes the small skin after `change`.
Bytes written(const std::function<void(SkinModel&)>& change)
{
    SkinModel skin = small();
    // The writer does not enforce the rules broken here. It keeps counts and sizes in step with
    // the changed model, so the reader gets past those and meets the broken rule itself.
    change(skin);
    return writeSkin(skin);
}

// The image count follows the value of the last setting directly. Counted from there, the first
// image has its width at +4, height at +8, pixel byte count at +12 and pixels at +16.
std::size_t imageTable(const Bytes& b) { return propertyAt(b, "m_bSkinClientArea").end(); }
// The kind tag of the first element: before the window's own count and its first name.
std::size_t firstElement(const Bytes& b) { return propertyAt(b, "m_bstrCaption").name - 8; }

// The first picture of the tab's frame, on the 4 x 3 image "pattern.bmp".
Picture& tabFrame(SkinModel& s) { return fixture::pictures(s.elements[5], "m_Frame").pictures[0]; }

// Depth counts the element itself: deepChain(1) is a lone leaf, deepChain(3) a leaf inside two
// parents. A depth below 1 also gives a lone leaf.
Element deepChain(int depth)
{
    Element e = fixture::defaultElement(Kind::Static);
    if (depth > 1) e.children.push_back(deepChain(depth - 1));
    return e;
}

// Built once, on the first call. The cases run roughly in stream order, and each must leave
// everything before its damage valid, because the reader stops at the first fault it meets.
const std::vector<Corruption>& corruptions()
{
    static const std::vector<Corruption> cases{
        // The header.
        {"cut in the header", [](Bytes& b) { b.resize(6); return std::size_t(4); },
         "header: version needs 4 bytes, only 2 left"},
        {"wrong magic", [](Bytes& b) { b[0] = 'X'; return std::size_t(0); }, "header: not a skin stream"},
        {"later version", [](Bytes& b) { put32(b, 4, 2); return std::size_t(4); }, "header: unsupported version 2"},

        // Groups and their properties.
        {"group count beyond the stream", [](Bytes& b) { put32(b, 8, 0xffffffff); return std::size_t(8); },
         "settings: property count 4294967295 does not fit"},
        {"unknown name",
         [](Bytes& b) {
             // Located before the patch, since the search for the old name would throw afterwards.
             // The name's last UTF-16 unit ends where the size field begins, so size - 2 is its
             // low byte and the 'e' becomes 'x'.
             auto p = propertyAt(b, "m_nHue");
             b[p.size - 2] = 'x';
             return p.name;
         },
         "settings: unknown property \"m_nHux\""},
        {"repeated property",
         [](Bytes& b) {
             // The copy lands right behind the original, so occurrence 1 is the duplicate.
             b = written([](SkinModel& s) { s.settings.insert(s.settings.begin() + 1, s.settings[0]); });
             return propertyAt(b, "m_bstrAuthor", 1).name;
         },
         "settings: repeated property m_bstrAuthor"},
        {"property missing before a later one",
         [](Bytes& b) {
             b = written([](SkinModel& s) { s.settings.erase(s.settings.begin() + 1); });
             // The gap shows when the reader meets the next name, so the offset belongs to the
             // property found, not to the one removed.
             return propertyAt(b, "m_bstrApplication").name;
         },
         "settings: missing property m_bstrDescription (found m_bstrApplication)"},
        {"group ends early",
         [](Bytes& b) {
             b = written([](SkinModel& s) { s.elements.back().common.pop_back(); });
             // Occurrence 10 is the eleventh m_bstrName, because nested elements written earlier
             // have one too. With m_bstrTag gone this value ends the group, and that end is where
             // the missing property is reported.
             return propertyAt(b, "m_bstrName", 10).end();
         },
         "element 8 (misc): missing property m_bstrTag (group ends after 10)"},
        {"fixed size too large",
         [](Bytes& b) {
             auto p = propertyAt(b, "m_nHue");
             put32(b, p.size, 5);
             // A size that disagrees with its content is reported at the size field, not at the
             // value.
             return p.size;
         },
         "settings: m_nHue: wrong size 5, its content takes 4"},
        {"fixed size too small",
         [](Bytes& b) {
             auto p = propertyAt(b, "m_nHue");
             put32(b, p.size, 3);
             return p.size;
         },
         "settings: m_nHue: wrong size 3, too short for its integer"},
        {"text count disagrees with the value size",
         [](Bytes& b) {
             auto p = propertyAt(b, "m_bstrApplication");
             // Size 30 is a 4-byte count and 13 units; lowering the count to 12 makes the content
             // 4 + 2 * 12 = 28. The count is patched, yet the report points at the size field.
             put32(b, p.value, fixture::get32(b, p.value) - 1);
             return p.size;
         },
         "settings: m_bstrApplication: wrong size 30, its content takes 28"},
        {"value size beyond the stream",
         [](Bytes& b) {
             auto p = propertyAt(b, "m_bSkinClientArea");
             put32(b, p.size, 0xffffff00);
             // The claimed 4294967040 bytes run past the stream, which is reported at the start of
             // the value, unlike a size that merely disagrees with its content.
             return p.value;
         },
         "settings: m_bSkinClientArea: value needs 4294967040 bytes"},
        {"switch neither 0 nor 1",
         [](Bytes& b) {
             auto p = propertyAt(b, "m_bApplyColors");
             b[p.value] = 2;
             return p.value;
         },
         "settings: m_bApplyColors: switch 2 is neither 0 nor 1"},
        {"text style flag neither 0 nor 1",
         [](Bytes& b) {
             // Two picture records of 32 bytes open the value, so the first text style's flag sits
             // at +64.
             std::size_t at = propertyAt(b, "m_MenuBar").value + 2 * 32;
             put32(b, at, 2);
             return at;
         },
         "element 1 (window): m_MenuBar: text style present 2 is neither 0 nor 1"},
        {"colour with a top byte",
         [](Bytes& b) {
             // One 32-byte picture record and the 4-byte style flag come before the colour.
             // Numbers are little-endian, so byte 3 is the top one, while the report points at the
             // colour's first byte.
             std::size_t at = propertyAt(b, "m_Caption").value + 32 + 4;
             b[at + 3] = 1;
             return at;
         },
         "element 7 (frame): m_Caption: text colour has a non-zero top byte"},

        // The image table.
        {"image count beyond the stream",
         [](Bytes& b) {
             put32(b, imageTable(b), 0x10000000);
             return imageTable(b);
         },
         "image table: image count 268435456 does not fit"},
        {"zero width",
         [](Bytes& b) {
             put32(b, imageTable(b) + 4, 0);
             return imageTable(b) + 4;
         },
         "image 1: size 0 x 3 outside 1..16384"},
        {"side above the limit",
         [](Bytes& b) {
             put32(b, imageTable(b) + 8, 16385);
             // The height is patched, but both sides are checked as a pair and reported at the
             // width.
             return imageTable(b) + 4;
         },
         "image 1: size 4 x 16385 outside 1..16384"},
        {"negative side",
         [](Bytes& b) {
             // Sides are read as signed, so the lone top bit becomes -2147483648.
             put32(b, imageTable(b) + 4, 0x80000000);
             return imageTable(b) + 4;
         },
         "image 1: size -2147483648 x 3"},
        {"byte count not width x height x 4",
         [](Bytes& b) {
             put32(b, imageTable(b) + 12, 47);
             return imageTable(b) + 12;
         },
         "image 1: pixel byte count 47 is not 4 x 3 x 4 = 48"},
        {"largest image claimed by a short stream",
         [](Bytes& b) {
             std::size_t at = imageTable(b);
             // 16384 x 16384 x 4 is exactly 1 << 30, so the side limit and the byte count both
             // pass. What must stop the reader is comparing the claim with the bytes left.
             put32(b, at + 4, 16384), put32(b, at + 8, 16384), put32(b, at + 12, 1u << 30);
             return at + 16;
         },
         "image 1: pixels needs 1073741824 bytes"},
        {"cut inside the pixels",
         [](Bytes& b) {
             // The pixels begin at +16, so 40 - 16 = 24 of their 48 bytes remain.
             b.resize(imageTable(b) + 40); // enough for the image count to pass
             return imageTable(b) + 16;
         },
         "image 1: pixels needs 48 bytes, only 24 left"},
        {"two images of one name",
         [](Bytes& b) {
             b = written([](SkinModel& s) { s.images[1].name = s.images[0].name; });
             // Pictures name images too, but they are written after the table, so occurrence 1 is
             // the second image's own name.
             return textAt(b, std::u16string_view(u"pattern.bmp"), 1);
         },
         "image 2: name \"pattern.bmp\" already used by image 1"},

        {"image without a name",
         [](Bytes& b) {
             SkinModel s = small();
             s.images.back().name.clear();
             b = writeSkin(s);
             // The name follows the last image's header and pixels.
             std::size_t at = imageTable(b) + 4;
             // The emptied last name adds just its 4-byte count to the sum, so stepping back 4
             // afterwards lands on that count.
             for (const Image& image : s.images) at += stream::imageHeaderSize + image.bytes().size() + 4 + 2 * image.name.size();
             return at - 4;
         },
         "image 2: empty name"},

        // Geometry that nothing can lay out or draw.
        {"preview far larger than a screen",
         [](Bytes& b) {
             b = written([](SkinModel& s) { fixture::set(s.elements[0].own, "m_szPreview", Size{100000, 100000}); });
             return propertyAt(b, "m_szPreview").value;
         },
         "element 1 (window): m_szPreview: size 100000 x 100000 outside 1 to 4096 a side"},
        {"negative preview",
         [](Bytes& b) {
             b = written([](SkinModel& s) { fixture::set(s.elements[0].own, "m_szPreview", Size{-5, -5}); });
             return propertyAt(b, "m_szPreview").value;
         },
         "m_szPreview: size -5 x -5 outside 1 to 4096"},
        {"empty preview",
         [](Bytes& b) {
             b = written([](SkinModel& s) { fixture::set(s.elements[0].own, "m_szPreview", Size{0, 157}); });
             return propertyAt(b, "m_szPreview").value;
         },
         "m_szPreview: size 0 x 157 outside 1 to 4096"},
        {"negative margin",
         [](Bytes& b) {
             b = written([](SkinModel& s) { fixture::set(s.elements[0].own, "m_rcMargins", Rect{3, -29, 3, 21}); });
             return propertyAt(b, "m_rcMargins").value;
         },
         "m_rcMargins: rectangle [3, -29, 3, 21] has an edge outside 0 to 4096"},
        {"anchor beyond the parent",
         [](Bytes& b) {
             b = written([](SkinModel& s) { fixture::set(s.elements[0].common, "m_Anchors", Rect{0, 0, 101, 100}); });
             return propertyAt(b, "m_Anchors").value;
         },
         "element 1 (window): m_Anchors: rectangle [0, 0, 101, 100] has an edge outside 0 to 100"},
        {"offset that overflows the layout",
         [](Bytes& b) {
             b = written([](SkinModel& s) { fixture::set(s.elements[0].common, "m_Offset", Rect{0, 0x7fffffff, 0, 0}); });
             return propertyAt(b, "m_Offset").value;
         },
         "m_Offset: rectangle [0, 2147483647, 0, 0] has an edge outside -32767 to 32767"},
        {"inverted visual rectangle",
         [](Bytes& b) {
             b = written([](SkinModel& s) { fixture::set(s.elements[0].common, "m_rcVisual", Rect{10, 0, 5, 4}); });
             return propertyAt(b, "m_rcVisual").value;
         },
         "m_rcVisual: rectangle [10, 0, 5, 4] is inverted"},
        {"negative maximum size",
         [](Bytes& b) {
             // The zero height is allowed here, unlike in the preview, where a side starts at 1;
             // the -1 alone breaks the rule.
             b = written([](SkinModel& s) { fixture::set(s.elements[0].common, "m_szMax", Size{-1, 0}); });
             return propertyAt(b, "m_szMax").value;
         },
         "m_szMax: size -1 x 0 outside 0 to 32767"},

        // Pictures.
        {"picture of a missing image",
         [](Bytes& b) {
             b = written([](SkinModel& s) { tabFrame(s).image = u"missing.bmp"; });
             // An unknown image is reported at its name's text, which lies behind the picture
             // records, whereas a bad rectangle is reported at the record.
             return textAt(b, std::u16string_view(u"missing.bmp"));
         },
         "element 6 (tab): m_Frame: picture 1: image \"missing.bmp\" is not in the image table"},
        {"rectangle past the image's right edge",
         [](Bytes& b) {
             // Right edges are exclusive: 4 still fits the image 4 pixels wide, 5 does not.
             b = written([](SkinModel& s) { tabFrame(s).rect = {0, 0, 5, 3}; });
             return propertyAt(b, "m_Frame").value;
         },
         "element 6 (tab): m_Frame: picture 1: rectangle (0,0)-(5,3) lies outside image \"pattern.bmp\" (4 x 3)"},
        {"rectangle left of the image",
         [](Bytes& b) {
             b = written([](SkinModel& s) { tabFrame(s) = Picture{u"pattern.bmp", {-1, 0, 3, 3}, {}}; });
             return propertyAt(b, "m_Frame").value;
         },
         "picture 1: rectangle (-1,0)-(3,3) lies outside image"},
        {"inverted rectangle",
         [](Bytes& b) {
             b = written([](SkinModel& s) { tabFrame(s) = Picture{u"pattern.bmp", {3, 0, 1, 3}, {}}; });
             return propertyAt(b, "m_Frame").value;
         },
         "picture 1: rectangle (3,0)-(1,3) is inverted"},
        {"negative fixed edge",
         [](Bytes& b) {
             b = written([](SkinModel& s) { tabFrame(s).fixed = {0, -1, 0, 0}; });
             return propertyAt(b, "m_Frame").value;
         },
         "picture 1: negative fixed edge"},
        {"fixed edges wider than the rectangle",
         [](Bytes& b) {
             // The left and right edges add up to 2 + 3 = 5, more than the rectangle's width of 4.
             b = written([](SkinModel& s) { tabFrame(s).fixed = {2, 0, 3, 0}; });
             return propertyAt(b, "m_Frame").value;
         },
         "picture 1: fixed edges larger than the rectangle (0,0)-(4,3)"},
        {"fixed edges overflowing 32 bits",
         [](Bytes& b) {
             // Top and bottom add up to 4294967294, which wraps to -2 in 32 bits and would pass as
             // less than the height of 3. The reader has to add them in a wider type.
             b = written([](SkinModel& s) { tabFrame(s).fixed = {0, 0x7fffffff, 0, 0x7fffffff}; });
             return propertyAt(b, "m_Frame").value;
         },
         "picture 1: fixed edges larger than the rectangle"},
        {"later picture of a record",
         [](Bytes& b) {
             b = written([](SkinModel& s) {
                 // border::top is index 2, hence picture 3 in the message and an offset two
                 // 32-byte records into the value.
                 fixture::pictures(s.elements[0], "m_ActiveFrame").pictures[border::top].rect.right = 99;
             });
             return propertyAt(b, "m_ActiveFrame").value + 2 * 32;
         },
         "element 1 (window): m_ActiveFrame: picture 3: rectangle (1,0)-(99,1) lies outside"},

        // The element tree.
        {"element count beyond the stream",
         [](Bytes& b) {
             // The root's element count is the four bytes just before the first kind tag.
             put32(b, firstElement(b) - 4, 0xffffffff);
             return firstElement(b) - 4;
         },
         "root: element count 4294967295 does not fit"},
        {"unknown kind tag",
         [](Bytes& b) {
             put32(b, firstElement(b), 9);
             return firstElement(b);
         },
         "element 1: unknown kind tag 9"},
        {"kind tag 0",
         [](Bytes& b) {
             put32(b, firstElement(b), 0);
             return firstElement(b);
         },
         "element 1: unknown kind tag 0"},
        {"child count beyond the stream",
         [](Bytes& b) {
             // The first m_bstrTag is the window's, as its children are written after it. That
             // property closes the common group, and the child count follows.
             std::size_t at = propertyAt(b, "m_bstrTag").end();
             put32(b, at, 0xffffffff);
             return at;
         },
         "element 1 (window): child count 4294967295 does not fit"},
        {"nesting deeper than 8",
         [](Bytes& b) {
             SkinModel leafOnly = small();
             leafOnly.elements.assign(1, fixture::defaultElement(Kind::Static));
             SkinModel none = small();
             none.elements.clear();
             // The two streams differ by one childless static element, so the difference in length
             // is that element's size.
             const std::size_t leafSize = writeSkin(leafOnly).size() - writeSkin(none).size();
             b = written([](SkinModel& s) { s.elements.push_back(deepChain(9)); });
             // Parents are written before their children, so the ninth-level leaf takes up the
             // last leafSize bytes and begins here, at its kind tag.
             return b.size() - leafSize;
         },
         "element 9.1.1.1.1.1.1.1.1 (static): nested deeper than 8 levels"},
        {"trailing bytes",
         [](Bytes& b) {
             // Taken before the insertion, so it marks the first surplus byte.
             std::size_t end = b.size();
             b.insert(b.end(), {0, 0, 0});
             return end;
         },
         "element tree: 3 trailing bytes after the last element"},
    };
    return cases;
}

TEST(StreamCorruption, EachIsRejectedWithItsPlaceAndOffset)
{
    for (const Corruption& c : corruptions()) {
        SCOPED_TRACE(c.what);
        // A fresh stream for each case, so damage never carries over to the next.
        Bytes bytes = writeSkin(small());
        const std::size_t offset = c.apply(bytes);
        auto read = readSkin(bytes);
        // An accepted stream has no error to look at, so this ends the whole test; the two checks
        // below let the remaining cases run.
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(c.message), std::string::npos) << read.error().message;
        EXPECT_EQ(read.error().offset, offset) << read.error().message;
    }
}

// The accepting side of the limit that the nine-level case crosses, so the two together pin it at
// exactly 8.
TEST(StreamCorruption, NestingOfEightLevelsIsAccepted)
{
    SkinModel skin = small();
    skin.elements.push_back(deepChain(8));
    auto read = readSkin(writeSkin(skin));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(*read, skin);
}

TEST(StreamCorruption, EmptyPictureNeedsNoImage)
{
    SkinModel skin = small();
    // With no name, no rectangle and no fixed edges there is nothing to look up, so the
    // missing-image rule must not apply.
    tabFrame(skin) = Picture{{}, {}, {}};
    EXPECT_TRUE(readSkin(writeSkin(skin)).ok());
}

TEST(StreamCorruption, EveryCutIsRejectedWithinTheBytesGiven)
{
    const Bytes bytes = writeSkin(fixture::compactSkin());
    // Starts at 0, the empty input, and stops one byte short of the full stream, which would be
    // accepted.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        auto read = readSkin(std::span(bytes.data(), n));
        ASSERT_FALSE(read.ok()) << "a cut after " << n << " bytes was accepted";
        // An offset equal to n is allowed: it means the reader ran out exactly at the cut.
        ASSERT_LE(read.error().offset, n) << read.error().message;
    }
}

// Whatever a flipped byte turns the stream into, the reader either rejects it or has
// read something that writes back to exactly those bytes.
TEST(StreamCorruption, EveryFlippedByteIsRejectedOrRoundTrips)
{
    const Bytes bytes = writeSkin(fixture::compactSkin());
    // The lowest bit nudges a count or size by one, the highest makes it huge.
    constexpr std::uint8_t masks[] = {0x01, 0x80, 0xff};
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // One mask per byte keeps the number of reads down. Four neighbouring bytes still meet all
        // three masks: bytes 8 to 11 get 0xff, 0x01, 0x80, 0xff.
        const std::uint8_t mask = masks[at % 3];
        Bytes flipped = bytes;
        flipped[at] ^= mask;
        auto read = readSkin(flipped);
        if (read.ok()) {
            // Some flips yield another valid skin, such as a changed pixel. Comparing with the
            // flipped bytes shows that the reader neither dropped nor normalised the difference.
            ASSERT_EQ(writeSkin(*read), flipped) << "byte " << at << " mask " << int(mask);
        } else {
            ASSERT_LE(read.error().offset, flipped.size()) << read.error().message;
        }
    }
}

} // namespace
} // namespace skinctl
