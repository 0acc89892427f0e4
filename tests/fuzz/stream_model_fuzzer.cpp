// The stream fuzzed through its model: the mutator reads the input, changes the skin it
// holds (values at and beyond their bounds, picture rectangles, image names and sizes,
// the element tree) and writes it back, so that most inputs are streams the reader
// accepts or refuses only at the rule that was broken. Inputs it cannot read are
// mutated as bytes, or replaced by a fixture skin to start from.
#include "skin_fixture.h"
#include "stream_checks.h"

#include "skinctl/core/schema.h"

#include <climits>
#include <cstring>
#include <random>

// libFuzzer defines this function and no header here declares it. It mutates the buffer in place
// as plain bytes and returns the new size, at most maxSize.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using namespace skinctl;
using Random = std::mt19937;

// Draws from 0 to n - 1. For n of 0 it gives 0 instead of letting n - 1 wrap to a huge bound, so
// the result is an index only if the caller has ruled out an empty container.
std::size_t below(Random& r, std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(r) : 0; }
bool oneIn(Random& r, std::size_t n) { return below(r, n) == 0; }

// A number near the edges that readers and drawing code get wrong.
std::int32_t number(Random& r, const PropertySpec* spec = nullptr)
{
    // Held in 64 bits because one below least or one above most may not fit in 32; the clamp below
    // brings such a value back to INT_MIN or INT_MAX.
    std::vector<std::int64_t> near{0, 1, -1, 2, 100, 101, 4096, 4097, 16384, 32767, 32768, -32768, INT_MAX, INT_MIN};
    if (spec) near.insert(near.end(), {std::int64_t(spec->least) - 1, spec->least, spec->most, std::int64_t(spec->most) + 1});
    switch (below(r, 3)) {
    case 0: {
        const std::int64_t v = near[below(r, near.size())];
        return std::int32_t(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    }
    // Small numbers from -20 to 279, so that plausible coordinates and sizes come up often.
    case 1: return std::int32_t(below(r, 300)) - 20;
    default: return std::int32_t(r());
    }
}

// Units that decoders, escapers and file names trip over, and plain ones.
char16_t unit(Random& r)
{
    // The surrogates go in singly, so a text can become malformed UTF-16.
    static constexpr char16_t odd[] = {0, '\n', '/', '.', '\\', ' ', 0x7f, 0x202e, 0xd800, 0xdbff, 0xdc00, 0xfffd, 0x0645, 'A'};
    return oneIn(r, 3) ? odd[below(r, std::size(odd))] : char16_t('a' + below(r, 26));
}

// Changes at most one unit, or replaces the whole text. The text may itself be a name inside
// skin.images, so nothing here may resize that list.
void mutateText(Random& r, Text& t, const SkinModel& skin)
{
    switch (below(r, 5)) {
    case 0: t.clear(); break;
    // There are size() + 1 places to insert, so the unit can also go at the end, and an empty text
    // takes one at 0.
    case 1: t.insert(t.begin() + std::ptrdiff_t(below(r, t.size() + 1)), unit(r)); break;
    case 2:
        if (!t.empty()) t.erase(t.begin() + std::ptrdiff_t(below(r, t.size())));
        break;
    case 3:
        // Taking an existing image's name makes a reference that resolves, or a duplicate when the
        // text is itself an image name.
        if (!skin.images.empty()) t = skin.images[below(r, skin.images.size())].name;
        break;
    default:
        if (!t.empty()) t[below(r, t.size())] = unit(r);
        else t = u"x.bmp";
    }
}

Colour colour(Random& r)
{
    // Now and then a top byte, which the reader refuses.
    return Colour{oneIn(r, 16) ? std::uint32_t(r()) : std::uint32_t(r()) & 0xffffff};
}

// A rectangle that lies inside the image most of the time, anywhere otherwise.
Rect rectIn(Random& r, const SkinModel& skin, const Text& image)
{
    // The lookup is by name; a name no image has gives null, and the rectangle is then four
    // unrelated numbers.
    const Image* i = skin.image(image);
    if (!i || oneIn(r, 4)) return Rect{number(r), number(r), number(r), number(r)};
    // Drawing right and bottom from what is left of the image keeps 0 <= left <= right <= width,
    // and likewise down. In an image 8 wide, a left of 5 allows a right of 5 to 8; equal edges
    // give an empty rectangle.
    const std::int32_t left = std::int32_t(below(r, std::size_t(i->width) + 1));
    const std::int32_t top = std::int32_t(below(r, std::size_t(i->height) + 1));
    return Rect{left, top, left + std::int32_t(below(r, std::size_t(i->width - left) + 1)),
                top + std::int32_t(below(r, std::size_t(i->height - top) + 1))};
}

void mutatePictureSet(Random& r, PictureSet& s, const SkinModel& skin)
{
    // A choice whose list is empty falls through to the colours, and a set with no colours either
    // stays as it was.
    const std::size_t choice = below(r, 3);
    if (choice == 0 && !s.pictures.empty()) {
        Picture& p = s.pictures[below(r, s.pictures.size())];
        switch (below(r, 4)) {
        case 0:
            p.image = skin.images.empty() || oneIn(r, 4) ? Text{} : skin.images[below(r, skin.images.size())].name;
            break;
        case 1: mutateText(r, p.image, skin); break;
        case 2: p.rect = rectIn(r, skin, p.image); break;
        default: {
            // Widened: a random rectangle's width can overflow 32 bits.
            const auto half = [](std::int32_t from, std::int32_t to) {
                // An inverted rectangle gives 0, and a huge one stops at 65536: from INT_MIN to
                // INT_MAX the distance is 4294967295, its half 2147483647, clamped to 65536.
                return std::int32_t(std::clamp<std::int64_t>((std::int64_t(to) - from) / 2, 0, 1 << 16));
            };
            const std::int32_t w = half(p.rect.left, p.rect.right), h = half(p.rect.top, p.rect.bottom);
            // Three times in four each edge is at most half the rectangle, so opposite edges
            // cannot overlap: a width of 7 gives a half of 3, and the two sides together take at
            // most 6.
            p.fixed = oneIn(r, 4) ? Edges{number(r), number(r), number(r), number(r)}
                                  : Edges{std::int32_t(below(r, std::size_t(w) + 1)), std::int32_t(below(r, std::size_t(h) + 1)),
                                          std::int32_t(below(r, std::size_t(w) + 1)), std::int32_t(below(r, std::size_t(h) + 1))};
        }
        }
    } else if (choice == 1 && !s.texts.empty()) {
        TextStyle& t = s.texts[below(r, s.texts.size())];
        switch (below(r, 5)) {
        case 0: t.present = !t.present; break;
        case 1: t.colour = colour(r); break;
        case 2: t.align = oneIn(r, 2) ? std::int32_t(below(r, 16)) : number(r); break;
        case 3: t.effect = std::int32_t(below(r, 5)); break;
        default: t.effectColour = colour(r);
        }
    } else if (!s.colours.empty()) {
        s.colours[below(r, s.colours.size())] = colour(r);
    }
}

// The visitor takes each alternative by non-const reference, so a type added to Value does not
// compile until it has an overload here.
void mutateValue(Random& r, Value& value, const PropertySpec& spec, const SkinModel& skin)
{
    struct Visitor {
        Random& r;
        const PropertySpec& spec;
        const SkinModel& skin;
        void operator()(Text& t) const { mutateText(r, t, skin); }
        // The draw of 0 to 4 less 2 steps by -2 to 2. Unsigned arithmetic avoids signed overflow:
        // INT_MAX with a draw of 4 becomes -2147483647.
        void operator()(std::int32_t& i) const
        {
            // A small step, wrapping as the stored 32 bits would.
            i = oneIn(r, 2) ? std::int32_t(std::uint32_t(i) + std::uint32_t(below(r, 5)) - 2u) : number(r);
        }
        void operator()(Switch& s) const { s.on = !s.on; }
        void operator()(ByteTriple& b) const { b.bytes[below(r, 3)] = std::uint8_t(r()); }
        void operator()(Colour& c) const { c = colour(r); }
        void operator()(Rect& rect) const
        {
            // Only one edge moves, so the rectangle can turn inside out. The spec adds its bounds,
            // and the values just past them, to the candidates.
            std::int32_t* edges[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
            *edges[below(r, 4)] = number(r, &spec);
        }
        void operator()(Size& s) const { (oneIn(r, 2) ? s.width : s.height) = number(r, &spec); }
        void operator()(PictureSet& s) const { mutatePictureSet(r, s, skin); }
        void operator()(Font& f) const
        {
            if (oneIn(r, 2)) mutateText(r, f.face, skin);
            else (oneIn(r, 2) ? f.height : f.weight) = number(r);
        }
        void operator()(Action& a) const
        {
            if (oneIn(r, 2)) mutateText(r, a.argument, skin);
            else a.kind = number(r);
        }
    };
    std::visit(Visitor{r, spec, skin}, value);
}

void mutateGroup(Random& r, Group& group, Schema schema, const SkinModel& skin)
{
    // With no values, below would give 0 and group[0] would be out of range.
    if (group.empty()) return;
    const std::size_t i = below(r, group.size());
    // Groups follow their schema; should one not, it is still worth mutating as it is.
    static constexpr PropertySpec unbounded{"", ValueType::Int};
    // Value i is described by schema entry i, so the two are paired by position alone.
    mutateValue(r, group[i].value, i < schema.size() ? schema[i] : unbounded, skin);
}

// Every element of the tree, with the list that holds it.
void collect(std::vector<Element>& list, std::vector<std::pair<std::vector<Element>*, std::size_t>>& out)
{
    // Positions are recorded as list and index, parent before children. They hold only until a
    // list in the tree is resized, so a caller has to collect again after a change of shape.
    for (std::size_t i = 0; i < list.size(); ++i) {
        out.emplace_back(&list, i);
        collect(list[i].children, out);
    }
}

void mutateTree(Random& r, SkinModel& skin)
{
    std::vector<std::pair<std::vector<Element>*, std::size_t>> all;
    collect(skin.elements, all);
    if (all.empty() || oneIn(r, 8)) {
        // Kinds are drawn from 1 to 8. This branch also gives an empty tree its first element,
        // since the cases below need one to work on.
        skin.elements.push_back(fixture::defaultElement(Kind(1 + below(r, 8))));
        return;
    }
    auto [list, i] = all[below(r, all.size())];
    Element& e = (*list)[i];
    switch (below(r, 8)) {
    case 0: list->erase(list->begin() + std::ptrdiff_t(i)); break;
    case 1: {
        // The copy has to come before the insert: the target may be the list that holds e, or lie
        // beneath e, and growing it can invalidate e. Being a copy, it can also go inside its own
        // original without making a cycle.
        Element copy = e; // a sibling, or a child of another element
        auto [to, at] = all[below(r, all.size())];
        auto& target = oneIn(r, 2) ? *to : (*to)[at].children;
        target.insert(target.begin() + std::ptrdiff_t(below(r, target.size() + 1)), std::move(copy));
        break;
    }
    case 2: e.children.push_back(fixture::defaultElement(Kind(1 + below(r, 8)))); break;
    case 3: {
        // Another kind with the same common properties.
        Element other = fixture::defaultElement(Kind(1 + below(r, 8)));
        // Only the common values and the children carry over. The own and event values stay those
        // of the new kind's default, because their schemas depend on the kind.
        other.common = e.common;
        other.children = std::move(e.children);
        e = std::move(other);
        break;
    }
    case 4:
        // The whole subtree moves with its element. Drawing the element itself leaves the order as
        // it was.
        if (list->size() > 1) std::swap(e, (*list)[below(r, list->size())]);
        break;
    case 5: mutateGroup(r, e.own, ownSchema(e.kind), skin); break;
    case 6: mutateGroup(r, e.events, eventSchema(e.kind), skin); break;
    default: mutateGroup(r, e.common, commonSchema(), skin);
    }
}

void mutateImages(Random& r, SkinModel& skin)
{
    if (skin.images.empty() || oneIn(r, 6)) {
        Text name = u"i" + Text(1, char16_t('a' + below(r, 26))) + u".bmp";
        // Only 26 names are possible here, so a name already present is skipped rather than added
        // twice.
        if (!skin.image(name)) skin.images.push_back(fixture::patternImage(name, std::int32_t(1 + below(r, 8)), std::int32_t(1 + below(r, 8))));
        return;
    }
    Image& image = skin.images[below(r, skin.images.size())];
    switch (below(r, 4)) {
    // The index is recovered from the element's address; image dangles after the erase and must
    // not be used again. Pictures that named it keep the name.
    case 0: skin.images.erase(skin.images.begin() + std::ptrdiff_t(&image - skin.images.data())); break;
    case 1: mutateText(r, image.name, skin); break;
    // The name stays but the size changes, so rectangles that fitted the old image may now reach
    // outside it.
    case 2: image = fixture::patternImage(image.name, std::int32_t(1 + below(r, 12)), std::int32_t(1 + below(r, 12))); break;
    default:
        if (!image.pixels.empty()) image.pixels[below(r, image.pixels.size())] = std::uint8_t(r());
    }
}

void mutate(Random& r, SkinModel& skin)
{
    // One to three changes keep the result close to the skin it came from. Seven steps in ten go
    // to the element tree.
    const std::size_t steps = 1 + below(r, 3);
    for (std::size_t step = 0; step < steps; ++step) {
        switch (below(r, 10)) {
        case 0: mutateGroup(r, skin.settings, settingsSchema(), skin); break;
        case 1: mutateImages(r, skin); break;
        case 2: mutateText(r, oneIn(r, 2) ? skin.rootName : skin.rootTag, skin); break;
        default: mutateTree(r, skin);
        }
    }
}

} // namespace

// The buffer has room for maxSize bytes, and the result must not exceed that. All choices about
// the model come from seed, so the same input and seed make the same ones.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                              unsigned int seed)
{
    Random r(seed);
    auto read = readSkin(std::span(data, size));
    // Now and then plain byte mutation, to keep the reader's refusals in play.
    if (oneIn(r, 10) || (!read && !oneIn(r, 4))) return LLVMFuzzerMutate(data, size, maxSize);
    SkinModel skin = read ? std::move(*read) : (oneIn(r, 2) ? fixture::compactSkin() : fixture::smallSkin());
    mutate(r, skin);
    const std::vector<std::uint8_t> bytes = writeSkin(skin);
    // Nothing has been written to data yet, so a skin that grew too large can be dropped and the
    // original bytes mutated instead.
    if (bytes.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}

// A broken rule is no failure here: the checks let the reader refuse a stream, provided both ways
// of reading agree and the error has a message and an offset within the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkStream(data, size);
    return 0;
}
