/*
 * Turns a skin's stored pictures into premultiplied pixels and keeps what it has made. A request
 * goes from image(), which prepares a whole image, through sprite(), which finds the picture's
 * rectangle in it, to cached(), which cuts and tints a piece, or slice(), which stretches it to a
 * size. Const methods fill all three stores. Prepared images and pieces stay put for the object's
 * life, while slices are dropped together when too many gather.
 */
#include "prepared_skin.h"

#include "picture.h"

#include <algorithm>
#include <cstring>

namespace skinctl::compose {
namespace {

// The image as the compositor reads it. Most stored pictures are opaque, or transparent
// only where their colour is black too: those are premultiplied as they stand and are
// read where they are stored, not copied.
PixelBuffer prepare(const Image& image)
{
    const auto bytes = image.bytes();
    // Later reads take four bytes per pixel, so a 2 x 3 image must have exactly 24. Sizes are
    // widened first because their product may not fit 32 bits.
    if (image.width <= 0 || image.height <= 0
        || bytes.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return {};
    const auto asStored = [&](std::size_t i) {
        Pixel p;
        std::memcpy(&p, &bytes[4 * i], sizeof p);
        return p;
    };
    const std::size_t count = bytes.size() / 4;
    std::size_t same = 0;
    // An opaque pixel is its own premultiplied form, and most are opaque.
    while (same < count
           && (bytes[4 * same + 3] == 255
               || premultiplied(bytes[4 * same], bytes[4 * same + 1], bytes[4 * same + 2], bytes[4 * same + 3])
                      == asStored(same)))
        ++same;
    // This buffer points into the model's bytes. A single differing pixel, such as alpha 0 with
    // colour left in it, sends the whole image to the copy below.
    if (same == count) return PixelBuffer::inPlace(bytes.data(), image.width, image.height);
    PixelBuffer out = PixelBuffer::sized(image.width, image.height, Scale{});
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = premultiplied(bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]);
    return out;
}

// Premultiplied channels: darkening scales the colour, lightening moves it towards white
// at the same alpha, greying takes the pixel's luminance halfway to mid grey, so
// transparent pixels stay transparent.
void recolour(PixelBuffer& piece, Tint tint)
{
    for (Pixel& p : piece.pixels) {
        const int a = alphaOf(p);
        if (tint == Tint::Greyed) {
            const int luminance = (redOf(p) * 299 + greenOf(p) * 587 + blueOf(p) * 114) / 1000;
            // Mid grey at alpha a is a / 2 when premultiplied: opaque white gives (255 + 127) / 2
            // = 191, opaque black 63.
            const auto grey = std::uint8_t((luminance + a / 2) / 2);
            p = pixel(grey, grey, grey, std::uint8_t(a));
            continue;
        }
        // Both shifts keep a channel within 0 to a. At alpha 255, a channel of 100 becomes 70
        // darkened, or 100 + 155 / 3 = 151 lightened.
        auto shift = [&](int c) { return std::uint8_t(tint == Tint::Darker ? c * 7 / 10 : c + (a - c) / 3); };
        p = pixel(shift(redOf(p)), shift(greenOf(p)), shift(blueOf(p)), std::uint8_t(a));
    }
}

Rect intersected(const Rect& r, std::int32_t width, std::int32_t height)
{
    Rect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
    // A rectangle that misses the image ends up inverted; returning an empty one keeps the upper
    // bounds in sprite() from going below zero, which std::clamp does not allow.
    if (c.width() <= 0 || c.height() <= 0) return {};
    return c;
}

} // namespace

PreparedSkin::PreparedSkin(const SkinModel& model) : model_(model), images_(model.images.size()) {}

const PixelBuffer* PreparedSkin::image(const Text& name) const
{
    for (std::size_t i = 0; i < model_.images.size(); ++i) {
        if (model_.images[i].name != name) continue;
        // The index is shared with the model's image list, which must not change after
        // construction. A malformed image is kept as an empty buffer and not tried again.
        if (!images_[i]) images_[i] = prepare(model_.images[i]);
        return images_[i]->empty() ? nullptr : &*images_[i];
    }
    return nullptr;
}

Sprite PreparedSkin::sprite(const Picture& picture) const
{
    const PixelBuffer* sheet = picture.empty() ? nullptr : image(picture.image);
    if (!sheet) return {};
    const Rect source = intersected(picture.rect, sheet->width, sheet->height);
    // Fixed edges wider than the piece itself would leave nothing to stretch; clamp them.
    const std::int32_t l = std::clamp(picture.fixed.left, 0, source.width());
    // The left edge is served first: in a piece 10 wide, edges of 8 and 5 become 8 and 2.
    const std::int32_t r = std::clamp(picture.fixed.right, 0, source.width() - l);
    const std::int32_t t = std::clamp(picture.fixed.top, 0, source.height());
    const std::int32_t b = std::clamp(picture.fixed.bottom, 0, source.height() - t);
    return Sprite{sheet, source, Edges{l, t, r, b}};
}

const PixelBuffer& PreparedSkin::cached(const Picture& picture, const Sprite& plain, Tint tint) const
{
    const auto& r = picture.rect;
    // Fixed edges are left out because they do not change the cut pixels; pictures differing only
    // in them share one piece.
    const PieceKey key{picture.image, r.left, r.top, r.right, r.bottom, tint};
    auto it = pieces_.find(key);
    if (it == pieces_.end()) {
        const Rect& s = plain.source;
        PixelBuffer cut = PixelBuffer::sized(s.width(), s.height(), Scale{});
        scalePixels(cut, Rect{0, 0, s.width(), s.height()}, *plain.image, s, Blend::Copy);
        if (tint != Tint::None) recolour(cut, tint);
        it = pieces_.emplace(key, std::move(cut)).first;
    }
    return it->second;
}

Sprite PreparedSkin::sprite(const Picture& picture, Tint tint) const
{
    Sprite plain = sprite(picture);
    if (tint == Tint::None || !plain) return plain;
    const PixelBuffer& image = cached(picture, plain, tint);
    return Sprite{&image, Rect{0, 0, image.width, image.height}, plain.fixed};
}

const PixelBuffer* PreparedSkin::piece(const Picture& picture) const
{
    Sprite plain = sprite(picture);
    return plain ? &cached(picture, plain, Tint::None) : nullptr;
}

PixelBuffer PreparedSkin::slice(const Picture& picture, Tint tint, Size layout, Scale scale) const
{
    const Sprite sprite = this->sprite(picture, tint);
    if (!sprite || layout.width <= 0 || layout.height <= 0) return {};
    PixelBuffer image = PixelBuffer::forLayout(layout, scale);
    nineSlice(image, sprite, Rect{0, 0, layout.width, layout.height}, Blend::Copy);
    return image;
}

const PixelBuffer* PreparedSkin::sliced(const Picture& picture, Tint tint, Size layout, Scale scale) const
{
    const Sprite sprite = this->sprite(picture, tint);
    if (!sprite || layout.width <= 0 || layout.height <= 0) return nullptr;
    const Size device = scale.device(layout);
    if (std::int64_t(device.width) * device.height > keptSlicePixels) return nullptr;
    const auto& r = picture.rect;
    const auto& f = sprite.fixed;
    // The clamped fixed edges do change the stretched result, so this key needs them.
    const SliceKey key{PieceKey{picture.image, r.left, r.top, r.right, r.bottom, tint},
                       f.left, f.top, f.right, f.bottom, layout.width, layout.height,
                       scale.numerator, scale.denominator};
    if (auto it = slices_.find(key); it != slices_.end()) return &it->second;
    // A window that keeps changing size would otherwise keep every size it ever had.
    constexpr std::size_t keptSizes = 48;
    // Clearing destroys every buffer returned earlier, so a caller must not hold one across
    // another call. A size already kept returns above and never gets here.
    if (slices_.size() >= keptSizes) slices_.clear();
    return &slices_.emplace(key, slice(picture, tint, layout, scale)).first->second;
}

Rect withinReach(const Rect& r)
{
    static constexpr std::int32_t reach = 1 << 24;
    // Two held edges differ by at most 2^25, which fits 32 bits, and clamping never turns an
    // inverted rectangle into a positive one.
    auto held = [](std::int32_t v) { return std::clamp(v, -reach, reach); };
    return Rect{held(r.left), held(r.top), held(r.right), held(r.bottom)};
}

} // namespace skinctl::compose
