/*
 * Converts a skin's images up front and resolves pictures to pixels on demand. sprite finds the
 * sheet and the usable rectangle, cached keeps cut-out or recoloured pieces, and sliced keeps
 * resized images built from those sprites. Both maps are filled from const methods. Returned
 * pointers refer to images this object owns, so they must not outlive it. The free functions at
 * the end read an element's properties and turn missing ones into null, an empty string or a
 * fallback.
 */
#include "prepared_skin.h"

#include "picture.h"

#include <QPainter>

#include <QtEndian>

#include <algorithm>

namespace skinctl::draw {
namespace {

// The model keeps B, G, R, A bytes, which is QImage's ARGB32 in memory on the
// little-endian machines we build for.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "skin pixels are read as little-endian ARGB32");

QImage convert(const Image& image)
{
    // The byte count must match the dimensions exactly, or the view below could read past the
    // data. A null image results, which image() reports as nullptr.
    if (image.width <= 0 || image.height <= 0
        || image.bytes().size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return {};
    // The view borrows the model's bytes, so it must not leave this function.
    const QImage view(image.bytes().data(), image.width, image.height, image.width * 4,
                      QImage::Format_ARGB32);
    return view.convertToFormat(QImage::Format_ARGB32_Premultiplied); // a deep copy
}

// Premultiplied channels: darkening scales the colour, lightening moves it towards white
// at the same alpha, so transparent pixels stay transparent.
QImage recolour(QImage piece, Tint tint)
{
    for (int y = 0; y < piece.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(piece.scanLine(y));
        for (int x = 0; x < piece.width(); ++x) {
            const QRgb p = row[x];
            const int a = qAlpha(p);
            // With alpha 240 and a channel of 120, darker gives 84 and lighter 160. Neither can
            // exceed alpha, as premultiplied pixels require. Every tint but Darker lightens, so
            // None must not get here.
            auto shift = [&](int c) { return tint == Tint::Darker ? c * 7 / 10 : c + (a - c) / 3; };
            row[x] = qRgba(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p)), a);
        }
    }
    return piece;
}

} // namespace

QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// No alpha is passed on, so the result is opaque.
QColor toQColor(const Colour& c) { return QColor(c.red(), c.green(), c.blue()); }

Blend blendOf(const Element& element)
{
    const auto* mode = get<std::int32_t>(element.common, "m_eBlendMode");
    // A missing mode, or any value but 1, means copying, which replaces what lies beneath even
    // where the piece is transparent.
    return mode && *mode == 1 ? Blend::Alpha : Blend::Copy;
}

PreparedSkin::PreparedSkin(const SkinModel& model) : model_(model)
{
    // The list is filled only here, so pointers into it hold for the object's lifetime.
    images_.reserve(model.images.size());
    for (const auto& image : model.images)
        images_.emplace_back(image.name, convert(image));
}

const QImage* PreparedSkin::image(const Text& name) const
{
    // The first entry with the name decides, even if its conversion failed.
    for (const auto& [n, image] : images_)
        if (n == name) return image.isNull() ? nullptr : &image;
    return nullptr;
}

Sprite PreparedSkin::sprite(const Picture& picture) const
{
    const QImage* sheet = picture.empty() ? nullptr : image(picture.image);
    if (!sheet) return {};
    // A rectangle partly off the sheet is trimmed; one wholly outside becomes empty, and the
    // sprite then tests false.
    const QRect source = toQRect(picture.rect).intersected(sheet->rect());
    // Fixed edges wider than the piece itself would leave nothing to stretch; clamp them.
    const int l = std::clamp(picture.fixed.left, 0, source.width());
    // The left edge is served first: 8 and 5 in a piece 10 wide become 8 and 2. The upper limit
    // therefore never drops below zero.
    const int r = std::clamp(picture.fixed.right, 0, source.width() - l);
    const int t = std::clamp(picture.fixed.top, 0, source.height());
    const int b = std::clamp(picture.fixed.bottom, 0, source.height() - t);
    return Sprite{sheet, source, QMargins(l, t, r, b)};
}

const QImage& PreparedSkin::cached(const Picture& picture, const Sprite& plain, Tint tint) const
{
    const auto& r = picture.rect;
    // The fixed edges are not in the key, since a piece's pixels do not depend on them.
    const TintKey key{picture.image, r.left, r.top, r.right, r.bottom, tint};
    auto it = pieces_.find(key);
    if (it == pieces_.end()) {
        QImage cut = plain.image->copy(plain.source);
        it = pieces_.emplace(key, tint == Tint::None ? cut : recolour(std::move(cut), tint)).first;
    }
    // Map entries stay in place when others are added, and none is removed from pieces_, so the
    // reference stays valid.
    return it->second;
}

Sprite PreparedSkin::sprite(const Picture& picture, Tint tint) const
{
    Sprite plain = sprite(picture);
    if (tint == Tint::None || !plain) return plain;
    const QImage& image = cached(picture, plain, tint);
    // The kept image holds just the piece, so its whole area is the source. Its size is unchanged,
    // so the same fixed edges apply.
    return Sprite{&image, image.rect(), plain.fixed};
}

const QImage* PreparedSkin::piece(const Picture& picture) const
{
    Sprite plain = sprite(picture);
    return plain ? &cached(picture, plain, Tint::None) : nullptr;
}

const QImage* PreparedSkin::sliced(const Picture& picture, Tint tint, QSize size, qreal ratio) const
{
    const Sprite sprite = this->sprite(picture, tint);
    if (!sprite || size.isEmpty()) return nullptr;
    const auto& r = picture.rect;
    const SliceKey key{TintKey{picture.image, r.left, r.top, r.right, r.bottom, tint}, size.width(), size.height(),
                       ratio};
    if (auto it = slices_.find(key); it != slices_.end()) return &it->second;
    // A window that keeps changing size would otherwise keep every size it ever had.
    constexpr std::size_t keptSizes = 48;
    // Reaching the limit drops all the sizes, not just the oldest. A pointer from an earlier call
    // may then dangle, so it should be used before the next request.
    if (slices_.size() >= keptSizes) slices_.clear();
    // A size of 20 by 10 at ratio 2 gets 40 by 20 pixels, while painting still uses 20 by 10
    // coordinates.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Copying keeps the piece's own alpha; the element's blend mode is applied later, when
    // drawPicture paints this image.
    drawSprite(painter, sprite, QRect(QPoint(), size), Blend::Copy);
    // The painter must let go of the image before it is moved into the map.
    painter.end();
    return &slices_.emplace(key, std::move(image)).first->second;
}

const Picture* pictureOf(const Element& element, std::string_view property, std::size_t index)
{
    const PictureSet* set = element.pictures(property);
    if (!set || index >= set->pictures.size() || set->pictures[index].empty()) return nullptr;
    return &set->pictures[index];
}

const TextStyle* textOf(const Element& element, std::string_view property)
{
    const PictureSet* set = element.pictures(property);
    if (!set || set->texts.empty() || !set->texts.front().present) return nullptr;
    return &set->texts.front();
}

std::int32_t intOf(const Element& element, std::string_view property, std::int32_t fallback)
{
    // Looks among the element's own properties, whereas blendOf reads the common ones.
    const auto* v = get<std::int32_t>(element.own, property);
    return v ? *v : fallback;
}

QString textValue(const Element& element, std::string_view property)
{
    const auto* t = get<Text>(element.own, property);
    return t ? QString::fromStdU16String(*t) : QString();
}

} // namespace skinctl::draw
