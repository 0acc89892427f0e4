// Writes the persisted stream. It encodes whatever the model holds, so it must follow
// the schema for readSkin to accept the result.
#include "stream.h"
#include "stream_format.h"

#include <cstring>
#include <type_traits>

namespace skinctl {
namespace {

// Appends to one growing buffer. Positions are kept as indices, never as pointers, because growth
// may move the bytes.
class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void u16(std::uint16_t v) { put(v); }
    void u32(std::uint32_t v) { put(v); }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    void raw(const std::uint8_t* data, std::size_t n)
    {
        // An empty source may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (n == 0) return;
        const std::size_t at = bytes.size();
        bytes.resize(at + n);
        std::memcpy(bytes.data() + at, data, n);
    }

    void text(std::u16string_view t)
    {
        // Counts units, not bytes: "AB" is written as 02 00 00 00 41 00 42 00.
        u32(std::uint32_t(t.size()));
        for (char16_t c : t) u16(c);
    }
    // Property names are ASCII; each character is one UTF-16 unit.
    void name(std::string_view n)
    {
        u32(std::uint32_t(n.size()));
        // Going through unsigned char keeps a character above 0x7f from being sign-extended into a
        // different unit.
        for (unsigned char c : n) u16(c);
    }

    // Reserves a uint32 and returns where it is, for patchSizeSince() once the size is known.
    std::size_t placeholder()
    {
        std::size_t at = bytes.size();
        u32(0);
        return at;
    }
    void patchSizeSince(std::size_t at)
    {
        // Leaves out the four bytes of the size field itself. For an integer whose placeholder is
        // at 100, the buffer ends at 108 and the size is 108 - 100 - 4 = 4.
        std::uint32_t size = std::uint32_t(bytes.size() - at - stream::countSize);
        for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(size >> (8 * i));
    }

private:
    // Stores an unsigned value low byte first, whatever the host's byte order.
    template <class U> void put(U v)
    {
        static_assert(std::is_unsigned_v<U>);
        for (std::size_t i = 0; i < sizeof(U); ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
};

void write(Writer& w, const Rect& r)
{
    // The field order has to match rect() in the reader; nothing in the stream labels the four
    // numbers.
    w.i32(r.left), w.i32(r.top), w.i32(r.right), w.i32(r.bottom);
}
void write(Writer& w, const Edges& e)
{
    w.i32(e.left), w.i32(e.top), w.i32(e.right), w.i32(e.bottom);
}

void writeValue(Writer& w, const Value& value)
{
    // Picks the encoding from the type held, not from the schema, so a property holding the wrong
    // alternative is written without complaint.
    std::visit(
        [&w](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, Text>) {
                w.text(v);
            } else if constexpr (std::is_same_v<V, std::int32_t>) {
                w.i32(v);
            } else if constexpr (std::is_same_v<V, Switch>) {
                w.u16(v.on ? 1 : 0);
            } else if constexpr (std::is_same_v<V, ByteTriple>) {
                w.raw(v.bytes.data(), v.bytes.size());
            } else if constexpr (std::is_same_v<V, Colour>) {
                w.u32(v.value);
            } else if constexpr (std::is_same_v<V, Rect>) {
                write(w, v);
            } else if constexpr (std::is_same_v<V, Size>) {
                w.i32(v.width), w.i32(v.height);
            } else if constexpr (std::is_same_v<V, Font>) {
                w.i32(v.height), w.i32(v.weight), w.i32(v.italic), w.i32(v.underline), w.i32(v.strikeOut),
                    w.i32(v.charset);
                w.text(v.face);
            } else if constexpr (std::is_same_v<V, Action>) {
                w.i32(v.kind);
                w.text(v.argument);
            } else if constexpr (std::is_same_v<V, PictureSet>) {
                // No counts are written for the three lists. The reader takes them from the
                // schema, so a list of another length would shift everything after it within the
                // value.
                for (const Picture& p : v.pictures) write(w, p.rect), write(w, p.fixed);
                for (const TextStyle& t : v.texts) {
                    w.i32(t.present ? 1 : 0);
                    w.u32(t.colour.value);
                    w.i32(t.align);
                    w.i32(t.effect);
                    w.u32(t.effectColour.value);
                }
                for (const Colour& c : v.colours) w.u32(c.value);
                // The names vary in length and therefore come after all the fixed-size records,
                // where the reader expects them.
                for (const Picture& p : v.pictures) w.text(p.image);
            } else {
                // The condition depends on V, so it fails only if this branch is instantiated,
                // that is, when Value gains a type not handled above.
                static_assert(!sizeof(V), "every value type has an encoding");
            }
        },
        value);
}

void writeGroup(Writer& w, const Group& group)
{
    w.u32(std::uint32_t(group.size()));
    for (const Property& p : group) {
        w.name(p.name);
        // The length of a value with texts is not known beforehand, so the size is filled in after
        // the value has been written.
        std::size_t size = w.placeholder();
        writeValue(w, p.value);
        w.patchSizeSince(size);
    }
}

void writeElement(Writer& w, const Element& e)
{
    // The enumerator's number is the tag in the stream, so renumbering Kind would change the
    // format.
    w.i32(std::int32_t(e.kind));
    writeGroup(w, e.own);
    writeGroup(w, e.events);
    writeGroup(w, e.common);
    w.u32(std::uint32_t(e.children.size()));
    for (const Element& child : e.children) writeElement(w, child);
}

} // namespace

std::vector<std::uint8_t> writeSkin(const SkinModel& skin)
{
    Writer w;
    // Pixels usually make up nearly all of the stream, so reserving for them avoids repeated
    // copying as the buffer grows. The extra 64 KiB is a starting allowance for the rest, not a
    // limit.
    std::size_t pixelBytes = 0;
    for (const Image& i : skin.images) pixelBytes += i.bytes().size();
    w.bytes.reserve(pixelBytes + 64 * 1024);

    w.raw(stream::magic.data(), stream::magic.size());
    w.u32(stream::version);
    writeGroup(w, skin.settings);

    w.u32(std::uint32_t(skin.images.size()));
    for (const Image& i : skin.images) {
        w.i32(i.width);
        w.i32(i.height);
        // Has to equal width x height x 4, or readSkin refuses the image.
        w.u32(std::uint32_t(i.bytes().size()));
        w.raw(i.bytes().data(), i.bytes().size());
        w.text(i.name);
    }

    w.text(skin.rootName);
    w.text(skin.rootTag);
    w.u32(std::uint32_t(skin.elements.size()));
    for (const Element& e : skin.elements) writeElement(w, e);
    // The buffer is a member of w, not a local of its own, so without the move it would be copied
    // on return.
    return std::move(w.bytes);
}

} // namespace skinctl
