// A skin made ready for painting: every image converted once into a premultiplied QImage,
// and tinted or resized copies of pictures made on first use and kept. Painting happens on
// the GUI thread only, so the kept copies need no lock.
#pragma once

#include "skinctl/core/model.h"

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QRect>

#include <map>
#include <string_view>
#include <tuple>
#include <vector>

namespace skinctl::draw {

QRect toQRect(const Rect& r);
QColor toQColor(const Colour& c);

// How a piece is put on what lies beneath it (an element's m_eBlendMode).
enum class Blend { Copy = 0, Alpha = 1 };
Blend blendOf(const Element& element);

// A picture resolved to pixels: the image, the rectangle of it, and the edges that keep
// their size when stretched. A null sprite draws nothing.
struct Sprite {
    const QImage* image = nullptr;
    QRect source;
    QMargins fixed;
    explicit operator bool() const { return image != nullptr && !source.isEmpty(); }
};

// Colour shifts for states the skin names no picture for.
enum class Tint { None, Darker, Lighter };

class PreparedSkin {
public:
    // Keeps a reference to the model, which must outlive this object.
    explicit PreparedSkin(const SkinModel& model);
    PreparedSkin(const PreparedSkin&) = delete;
    PreparedSkin& operator=(const PreparedSkin&) = delete;

    const SkinModel& model() const { return model_; }
    const QImage* image(const Text& name) const;
    const Element* element(std::u16string_view name) const { return model_.element(name); }

    Sprite sprite(const Picture& picture) const;
    // The picture recoloured; made on the first request and kept for later paints.
    Sprite sprite(const Picture& picture, Tint tint) const;
    // The picture's pixels alone, cut out once, e.g. to tile with a brush.
    const QImage* piece(const Picture& picture) const;
    // The picture nine-sliced to a size at a device pixel ratio, made on first use and kept
    // (the most recent few dozen sizes), so repainting a control copies one image.
    const QImage* sliced(const Picture& picture, Tint tint, QSize size, qreal ratio) const;

private:
    const SkinModel& model_;
    std::vector<std::pair<Text, QImage>> images_;
    using TintKey = std::tuple<Text, std::int32_t, std::int32_t, std::int32_t, std::int32_t, Tint>;
    mutable std::map<TintKey, QImage> pieces_;
    const QImage& cached(const Picture& picture, const Sprite& plain, Tint tint) const;
    using SliceKey = std::tuple<TintKey, int, int, qreal>;
    mutable std::map<SliceKey, QImage> slices_;
};

// The first picture of a picture-like property, or nullptr when it is missing or empty.
const Picture* pictureOf(const Element& element, std::string_view property, std::size_t index = 0);
// The first text style of a state, or nullptr when it names none.
const TextStyle* textOf(const Element& element, std::string_view property);
std::int32_t intOf(const Element& element, std::string_view property, std::int32_t fallback = 0);
QString textValue(const Element& element, std::string_view property);

} // namespace skinctl::draw
