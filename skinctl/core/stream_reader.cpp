// Reads and validates the persisted stream. Nothing in the input is trusted: every
// count and size is checked against the bytes that remain before anything is
// allocated or read, so the model never holds more than a small multiple of the input.
#include "schema.h"
#include "stream.h"
#include "stream_format.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>

namespace skinctl {
namespace {

// Where the reader is, to name it in an error.
struct Where {
    // Names the place only while no element or image is being read, since describe() gives those
    // two precedence.
    std::string_view section = "header";
    std::vector<std::uint32_t> path; // 1-based element indices from the root
    // Empty between entering an element and decoding its tag, so that an error in the tag itself
    // is not reported under the parent's kind.
    std::optional<Kind> kind;
    std::uint32_t image = 0; // 1-based, in the image table
    std::string_view property;

    // Takes the most specific place first: element path, then image, then section, with the
    // property added to whichever was chosen. A path of {2, 1} inside a window gives "element 2.1
    // (window)".
    std::string describe() const
    {
        std::string s;
        if (!path.empty()) {
            s = "element ";
            for (std::size_t i = 0; i < path.size(); ++i)
                s += (i ? "." : "") + std::to_string(path[i]);
            if (kind) s += " (" + std::string(kindName(*kind)) + ")";
        } else if (image) {
            s = "image " + std::to_string(image);
        } else {
            s = section;
        }
        if (!property.empty()) s += ": " + std::string(property);
        return s;
    }
};

// Thrown inside the reader only; readSkin turns it into its Error.
struct Rejected {
    Error error;
};

// ASCII as it is, anything else as \uXXXX, so that hostile names print safely.
std::string printable(std::u16string_view text)
{
    std::string s;
    for (char16_t c : text) {
        // The quote and the backslash are escaped too, so a name shown by quoted() cannot seem to
        // end early or be mistaken for an escape.
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            s += char(c);
        } else {
            // A char16_t needs at most four hex digits, so an escape takes six characters and the
            // terminator, which fits in eight.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
            s += buf;
        }
    }
    return s;
}

std::string quoted(std::u16string_view text) { return '"' + printable(text) + '"'; }

std::string show(const Rect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

Text decode(std::span<const std::uint8_t> units)
{
    // textUnits() hands over two bytes for each unit, so the length is even and no byte is left
    // over. The bytes 41 00 become the single unit 0x0041.
    Text t(units.size() / 2, u'\0');
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = char16_t(units[2 * i] | units[2 * i + 1] << 8);
    return t;
}

// A cursor over a span of bytes. value() cuts a nested reader out of its parent; both share one
// Where, and the nested one keeps its absolute start, so its errors still give offsets from the
// beginning of the stream.
class Reader {
public:
    // A reader over the whole stream.
    Reader(std::span<const std::uint8_t> bytes, Where& where) : bytes_(bytes), where_(&where) {}

    std::size_t offset() const { return base_ + pos_; }
    // Cannot wrap around: pos_ moves only in take(), which first checks that the bytes are there.
    std::size_t remaining() const { return bytes_.size() - pos_; }

    // The place is read from where_ at the moment of the throw, so callers have to update it
    // before they read, not after.
    [[noreturn]] void fail(const std::string& detail, std::size_t at) const
    {
        throw Rejected{Error{where_->describe() + ": " + detail, at}};
    }

    // A reader over the next `size` bytes, the value of a property whose size field is at
    // `sizeOffset`; running short inside it means the size is wrong, not the stream cut.
    Reader value(std::uint32_t size, std::size_t sizeOffset)
    {
        // Noted before take() moves the parent past the whole value. With a value of 8 bytes at
        // offset 100, the nested reader starts at base 100 and the parent continues at 108,
        // however much of the value is then used.
        std::size_t at = offset();
        Reader v(take(size, "value"), *where_);
        v.base_ = at;
        v.valueSize_ = size;
        v.sizeOffset_ = sizeOffset;
        return v;
    }
    bool isValue() const { return valueSize_.has_value(); }
    // Only for a reader made by value(), because it dereferences valueSize_. The error points at
    // the size field rather than at the content.
    [[noreturn]] void failSize(std::size_t needed) const
    {
        fail("wrong size " + std::to_string(*valueSize_) + ", its content takes " + std::to_string(needed),
             sizeOffset_);
    }
    std::size_t used() const { return pos_; }

    std::span<const std::uint8_t> take(std::uint64_t n, std::string_view what)
    {
        // Compared as 64 bits before the narrowing to size_t below, so a huge request is refused
        // instead of being cut down to a small one.
        if (n > remaining()) [[unlikely]]
            failShort(n, what);
        auto s = bytes_.subspan(pos_, std::size_t(n));
        pos_ += std::size_t(n);
        return s;
    }

    std::uint16_t u16(std::string_view what)
    {
        auto b = take(2, what);
        return std::uint16_t(b[0] | b[1] << 8);
    }
    std::uint32_t u32(std::string_view what)
    {
        auto b = take(4, what);
        // Each byte is widened to unsigned before its shift. Left as a promoted int, a top byte of
        // 0x80 or more would be shifted into the sign bit.
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
               std::uint32_t(b[3]) << 24;
    }
    std::int32_t i32(std::string_view what) { return std::int32_t(u32(what)); }

    // A count of items of at least `minItemSize` bytes each, checked against what is left.
    std::uint32_t count(std::string_view what, std::size_t minItemSize)
    {
        std::size_t at = offset();
        std::uint32_t n = u32(what);
        // Dividing what remains avoids a product that could overflow. With 50 bytes left and items
        // of at least 20, a count of 2 passes and 3 is refused, so callers may reserve n items
        // straight away.
        if (n > remaining() / minItemSize)
            fail(std::string(what) + " " + std::to_string(n) + " does not fit in the " +
                     std::to_string(remaining()) + " bytes left",
                 at);
        return n;
    }

    // The units of a counted UTF-16 text, still encoded.
    std::span<const std::uint8_t> textUnits(std::string_view what)
    {
        std::uint32_t n = u32(what);
        // The count is in units, not bytes, and is widened before doubling: 0x80000000 units would
        // otherwise wrap to a length of 0 in 32 bits.
        return take(std::uint64_t(n) * 2, what);
    }
    Text text(std::string_view what) { return decode(textUnits(what)); }

private:
    // Out of line, to keep the many small reads on the good path short.
    [[noreturn, gnu::noinline, gnu::cold]] void failShort(std::uint64_t n, std::string_view what) const
    {
        // Inside a value the limit was set by its size field, so that field is blamed; in the
        // outer reader it is the stream that ends too soon.
        if (isValue())
            fail("wrong size " + std::to_string(*valueSize_) + ", too short for its " + std::string(what),
                 sizeOffset_);
        fail(std::string(what) + " needs " + std::to_string(n) + " bytes, only " + std::to_string(remaining()) +
                 " left",
             offset());
    }

    std::span<const std::uint8_t> bytes_;
    Where* where_;
    // Relative to bytes_, not to the whole stream; offset() adds base_.
    std::size_t pos_ = 0;
    std::size_t base_ = 0;
    // Set by value() alone, which is how isValue() tells a nested reader from the outer one.
    std::optional<std::uint32_t> valueSize_;
    std::size_t sizeOffset_ = 0;
};

// Compares the encoded units directly, so that matching a property name needs no decoded copy.
bool sameName(std::span<const std::uint8_t> units, std::string_view ascii)
{
    if (units.size() != ascii.size() * 2) return false;
    for (std::size_t i = 0; i < ascii.size(); ++i)
        if ((units[2 * i] | units[2 * i + 1] << 8) != std::uint8_t(ascii[i])) return false;
    return true;
}

// Walks the stream once, front to back, in the order writeSkin produces: header, settings, images,
// root texts, elements. r_ keeps a pointer to where_ in this same object, so a copied or moved
// SkinReader would still report through the old one.
class SkinReader {
public:
    SkinReader(std::span<const std::uint8_t> bytes, bool borrowPixels)
        : borrowPixels_(borrowPixels), r_(bytes, where_) {}

    std::size_t offset() const { return r_.offset(); }

    SkinModel read()
    {
        SkinModel skin;
        readHeader();
        where_.section = "settings";
        skin.settings = readGroup(r_, settingsSchema());
        where_.section = "image table";
        readImages(skin.images);
        // Set once the table is complete, because checkPicture() looks image names up through it.
        // It is null while the settings are read, and points into the local skin, so it serves
        // only during this call.
        images_ = &skin.images;
        where_.section = "root";
        skin.rootName = r_.text("root name");
        skin.rootTag = r_.text("root tag");
        std::uint32_t n = r_.count("element count", minElementSize);
        skin.elements.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) skin.elements.push_back(readElement(i + 1));
        // The path is empty again after the last element, so the section is what names the place
        // if bytes are left over.
        where_.section = "element tree";
        if (r_.remaining() != 0)
            r_.fail(std::to_string(r_.remaining()) + " trailing bytes after the last element", r_.offset());
        return skin;
    }

private:
    // Kind tag, three empty group counts and a child count.
    static constexpr std::size_t minElementSize = 5 * stream::countSize;

    bool borrowPixels_;
    Where where_;
    Reader r_;
    const std::vector<Image>* images_ = nullptr;

    void readHeader()
    {
        auto magic = r_.take(stream::magic.size(), "magic");
        if (!std::equal(magic.begin(), magic.end(), stream::magic.begin()))
            r_.fail("not a skin stream (bad magic)", 0);
        std::size_t at = r_.offset();
        std::uint32_t version = r_.u32("version");
        if (version != stream::version)
            r_.fail("unsupported version " + std::to_string(version) + ", expected " +
                        std::to_string(stream::version),
                    at);
    }

    void readImages(std::vector<Image>& images)
    {
        std::uint32_t n = r_.count("image count", stream::imageHeaderSize + stream::countSize);
        images.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            // Takes precedence over the section in describe(), so it has to go back to 0 after the
            // loop or later errors would still name the last image.
            where_.image = i + 1;
            Image image;
            std::size_t at = r_.offset();
            image.width = r_.i32("width");
            image.height = r_.i32("height");
            // Comes before the multiplication below, where a negative side converted to unsigned
            // would turn into an enormous one.
            if (image.width < 1 || image.width > stream::maxImageSide || image.height < 1 ||
                image.height > stream::maxImageSide)
                r_.fail("size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                            " outside 1.." + std::to_string(stream::maxImageSide),
                        at);
            at = r_.offset();
            std::uint32_t byteCount = r_.u32("pixel byte count");
            // Both sides are at most 2^14, so this cannot overflow 64 bits.
            std::uint64_t expected = std::uint64_t(image.width) * std::uint64_t(image.height) * 4;
            // The count is redundant but must agree exactly: an image of 2 x 3 has to state 24.
            if (byteCount != expected)
                r_.fail("pixel byte count " + std::to_string(byteCount) + " is not " + std::to_string(image.width) +
                            " x " + std::to_string(image.height) + " x 4 = " + std::to_string(expected),
                        at);
            auto pixels = r_.take(byteCount, "pixels");
            // Exactly one of the two is filled. A borrowed span refers to the caller's bytes;
            // otherwise the model gets its own copy.
            if (borrowPixels_)
                image.borrowed = pixels;
            else
                image.pixels.assign(pixels.begin(), pixels.end());
            at = r_.offset();
            image.name = r_.text("name");
            // An empty name is how a picture says it has none: no picture could use it.
            if (image.name.empty()) r_.fail("empty name", at);
            // Pictures refer to images by name and the lookup stops at the first match, so a
            // second image of the same name could never be reached. The current image is not in
            // the list yet and is compared with earlier ones only.
            for (std::size_t j = 0; j < images.size(); ++j)
                if (images[j].name == image.name)
                    r_.fail("name " + quoted(image.name) + " already used by image " + std::to_string(j + 1), at);
            images.push_back(std::move(image));
        }
        where_.image = 0;
    }

    // Reads one element and, by recursion, its children. The path grows on entry and shrinks on
    // return, so its length is the current depth.
    Element readElement(std::uint32_t index)
    {
        where_.path.push_back(index);
        where_.kind.reset();
        std::size_t at = r_.offset();
        std::int32_t tag = r_.i32("kind tag");
        std::optional<Kind> kind = kindFromTag(tag);
        if (!kind) r_.fail("unknown kind tag " + std::to_string(tag), at);
        where_.kind = kind;
        // Checked before any group or child is read, which bounds the recursion: an element at
        // depth 8 is accepted, one at depth 9 is refused.
        if (where_.path.size() > std::size_t(stream::maxDepth))
            r_.fail("nested deeper than " + std::to_string(stream::maxDepth) + " levels", at);

        Element e;
        e.kind = *kind;
        // The three groups carry no marker of their own; only this order, shared with
        // writeElement(), tells them apart.
        e.own = readGroup(r_, ownSchema(*kind));
        e.events = readGroup(r_, eventSchema(*kind));
        e.common = readGroup(r_, commonSchema());
        std::uint32_t n = r_.count("child count", minElementSize);
        e.children.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            e.children.push_back(readElement(i + 1));
            // The child left its own kind behind; this puts back the one that belongs to the path
            // as it now stands.
            where_.kind = *kind;
        }
        where_.path.pop_back();
        return e;
    }

    // Properties come in exactly the schema's order, which tells unknown, repeated and
    // missing ones apart.
    Group readGroup(Reader& r, Schema schema)
    {
        where_.property = {};
        // A property is at least an empty name's count and a size.
        std::uint32_t n = r.count("property count", 2 * stream::countSize);
        Group group;
        // Sized by the schema rather than by n, as no more properties than that can be accepted:
        // once i reaches the schema's size, a known name has a lower index and counts as repeated.
        group.reserve(schema.size());
        for (std::uint32_t i = 0; i < n; ++i) {
            // Until the name is recognised, an error must not be put down to the property before
            // it.
            where_.property = {};
            std::size_t nameAt = r.offset();
            auto name = r.textUnits("property name");
            // Streams follow the schema, so the expected name is tried first.
            auto known = i < schema.size() && sameName(name, schema[i].name)
                             ? schema.begin() + std::ptrdiff_t(i)
                             : std::find_if(schema.begin(), schema.end(),
                                            [&](const PropertySpec& s) { return sameName(name, s.name); });
            if (known == schema.end()) r.fail("unknown property " + quoted(decode(name)), nameAt);
            // With a schema of A, B, C and A already read, finding A again gives index 0 < 1, a
            // repeat, while finding C gives 2 > 1, so B is missing. An index above i also proves
            // that schema[i] exists.
            std::size_t index = std::size_t(known - schema.begin());
            if (index < i) r.fail("repeated property " + std::string(known->name), nameAt);
            if (index > i) r.fail("missing property " + std::string(schema[i].name) + " (found " +
                                      std::string(known->name) + ")",
                                  nameAt);
            where_.property = known->name;
            std::size_t sizeAt = r.offset();
            std::uint32_t size = r.u32("value size");
            // From here r already stands at the next property; the value is read through v alone
            // and cannot run into what follows.
            Reader v = r.value(size, sizeAt);
            Property& property = group.emplace_back();
            property.name = known->name;
            const std::size_t valueAt = v.offset();
            readValue(v, *known, property.value);
            // Too small a size fails while reading, too large a one here: an integer with size 6
            // uses 4 bytes and leaves 2, and is reported as taking 4.
            if (v.remaining() != 0) v.failSize(v.used());
            if (known->bounded())
                if (auto problem = rangeProblem(*known, property.value)) v.fail(*problem, valueAt);
        }
        where_.property = {};
        // The loop let property i through only at index i, so exactly the first n are present and
        // schema[n] is the first one missing.
        if (n < schema.size())
            r.fail("missing property " + std::string(schema[n].name) + " (group ends after " + std::to_string(n) +
                       ")",
                   r.offset());
        return group;
    }

    // A 32-bit flag, unlike the 16-bit Switch. Other non-zero values are refused because the model
    // keeps only a bool and could not write them back unchanged.
    static bool flag(Reader& v, std::string_view what)
    {
        std::size_t at = v.offset();
        std::int32_t b = v.i32(what);
        if (b != 0 && b != 1) v.fail(std::string(what) + " " + std::to_string(b) + " is neither 0 nor 1", at);
        return b == 1;
    }

    static Colour colour(Reader& v, std::string_view what)
    {
        std::size_t at = v.offset();
        std::uint32_t c = v.u32(what);
        if (c >> 24) v.fail(std::string(what) + " has a non-zero top byte", at);
        return Colour{c};
    }

    static Rect rect(Reader& v)
    {
        Rect r;
        // The comma operator evaluates from left to right, so the fields are read in stream order:
        // left, top, right, bottom.
        r.left = v.i32("rectangle"), r.top = v.i32("rectangle"), r.right = v.i32("rectangle"),
        r.bottom = v.i32("rectangle");
        return r;
    }

    // Builds the value in place: moving variants costs more than reading them.
    void readValue(Reader& v, const PropertySpec& entry, Value& out)
    {
        // Each case either returns or throws. A half-filled value does no harm, since a throw
        // abandons the whole model.
        switch (entry.type) {
        case ValueType::Text: out.emplace<Text>(v.text("text")); return;
        case ValueType::Int: out.emplace<std::int32_t>(v.i32("integer")); return;
        case ValueType::Switch: {
            std::size_t at = v.offset();
            std::uint16_t s = v.u16("switch");
            if (s > 1) v.fail("switch " + std::to_string(s) + " is neither 0 nor 1", at);
            out.emplace<Switch>(Switch{s == 1});
            return;
        }
        case ValueType::ByteTriple: {
            auto b = v.take(3, "byte triple");
            out.emplace<ByteTriple>(ByteTriple{{b[0], b[1], b[2]}});
            return;
        }
        case ValueType::Colour: out.emplace<Colour>(colour(v, "colour")); return;
        case ValueType::Rect: out.emplace<Rect>(rect(v)); return;
        case ValueType::Size: {
            Size& s = out.emplace<Size>();
            s.width = v.i32("size"), s.height = v.i32("size");
            return;
        }
        case ValueType::Font: {
            Font& f = out.emplace<Font>();
            f.height = v.i32("font record"), f.weight = v.i32("font record"), f.italic = v.i32("font record"),
            f.underline = v.i32("font record"), f.strikeOut = v.i32("font record"),
            f.charset = v.i32("font record");
            f.face = v.text("face");
            return;
        }
        case ValueType::Action: {
            Action& a = out.emplace<Action>();
            a.kind = v.i32("action kind");
            a.argument = v.text("argument");
            return;
        }
        case ValueType::PictureSet: readPictureSet(v, entry, out.emplace<PictureSet>()); return;
        }
        v.fail("has a type without an encoding", v.offset());
    }

    void readPictureSet(Reader& v, const PropertySpec& entry, PictureSet& set)
    {
        // Report a short fixed record as a whole rather than at whichever field runs out.
        std::size_t fixed = entry.pictures * stream::pictureRecordSize + entry.texts * stream::textStyleRecordSize +
                            entry.colours * stream::colourSize;
        // This take() is bound to fail and is called for its error. One picture and one text style
        // need 32 + 20 = 52 bytes, and that total appears in the message.
        if (fixed > v.remaining()) v.take(fixed, "fixed record");

        const std::size_t recordsAt = v.offset();
        // The stream holds no counts for pictures, texts or colours; they come from the schema
        // entry alone.
        set.pictures.resize(entry.pictures);
        for (Picture& p : set.pictures) {
            p.rect = rect(v);
            p.fixed.left = v.i32("fixed edges"), p.fixed.top = v.i32("fixed edges"),
            p.fixed.right = v.i32("fixed edges"), p.fixed.bottom = v.i32("fixed edges");
        }
        set.texts.resize(entry.texts);
        for (TextStyle& t : set.texts) {
            t.present = flag(v, "text style present");
            t.colour = colour(v, "text colour");
            t.align = v.i32("text align");
            t.effect = v.i32("text effect");
            t.effectColour = colour(v, "text effect colour");
        }
        set.colours.resize(entry.colours);
        for (Colour& c : set.colours) c = colour(v, "colour");
        // The image names follow all the fixed records, so a picture can be checked only in this
        // second pass. The start of its record is worked out again from its index, 32 bytes
        // apiece.
        for (std::size_t i = 0; i < set.pictures.size(); ++i) {
            std::size_t nameAt = v.offset();
            set.pictures[i].image = v.text("image name");
            checkPicture(v, set.pictures[i], i + 1, recordsAt + i * stream::pictureRecordSize, nameAt);
        }
    }

    void checkPicture(Reader& v, const Picture& p, std::size_t number, std::size_t recordAt,
                      std::size_t nameAt) const
    {
        auto which = [number] { return "picture " + std::to_string(number) + ": "; };
        const Rect& r = p.rect;
        const Edges& e = p.fixed;
        // Equal sides pass, so an empty rectangle is allowed.
        if (r.right < r.left || r.bottom < r.top) v.fail(which() + "rectangle " + show(r) + " is inverted", recordAt);
        if (e.left < 0 || e.top < 0 || e.right < 0 || e.bottom < 0) v.fail(which() + "negative fixed edge", recordAt);
        // Widened so that hostile values cannot overflow.
        if (std::int64_t(e.left) + e.right > std::int64_t(r.right) - r.left ||
            std::int64_t(e.top) + e.bottom > std::int64_t(r.bottom) - r.top)
            v.fail(which() + "fixed edges larger than the rectangle " + show(r), recordAt);
        // Without an image there are no bounds to compare with, but the rectangle and edges have
        // already had to be consistent in themselves.
        if (p.image.empty()) return;
        auto image = std::find_if(images_->begin(), images_->end(), [&](const Image& i) { return i.name == p.image; });
        if (image == images_->end())
            v.fail(which() + "image " + quoted(p.image) + " is not in the image table", nameAt);
        // Right and bottom may equal the image's width and height. As the rectangle is not
        // inverted, testing these four sides covers all its corners.
        if (r.left < 0 || r.top < 0 || r.right > image->width || r.bottom > image->height)
            v.fail(which() + "rectangle " + show(r) + " lies outside image " + quoted(p.image) + " (" +
                       std::to_string(image->width) + " x " + std::to_string(image->height) + ")",
                   recordAt);
    }
};

} // namespace

namespace {

// The one place where the reader's exceptions become an Error. It is noexcept, so an exception of
// a type not caught below would end the program.
Result<SkinModel> read(std::span<const std::uint8_t> bytes, bool borrowPixels) noexcept
{
    // Declared outside the try block so that the out-of-memory handler can still ask how far
    // reading got; the offset is 0 if the reader was never built.
    std::optional<SkinReader> reader;
    try {
        reader.emplace(bytes, borrowPixels);
        return reader->read();
    } catch (const Rejected& rejected) {
        return rejected.error;
    } catch (const std::bad_alloc&) {
        return Error{"out of memory while reading the skin", reader ? reader->offset() : 0, true};
    }
}

} // namespace

Result<SkinModel> readSkin(std::span<const std::uint8_t> bytes) noexcept { return read(bytes, false); }

Result<SkinModel> readSkinInPlace(std::span<const std::uint8_t> bytes) noexcept { return read(bytes, true); }

} // namespace skinctl
