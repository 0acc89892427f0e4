// A skin made ready for composing: every image premultiplied once (or read where it is
// stored, when it needs no change), and tinted pieces and nine-sliced pictures made on
// first use and kept. One thread composes at a time; the kept
// copies need no lock.
#pragma once

#include "pixel_buffer.h"
#include "skinctl/core/element_queries.h"
#include "skinctl/core/model.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace skinctl::compose {

// A picture resolved to pixels: the image, the rectangle of it, and the edges that keep
// their size when stretched (clamped to the rectangle). A null sprite draws nothing.
struct Sprite {
    const PixelBuffer* image = nullptr;
    Rect source;
    Edges fixed;
    explicit operator bool() const { return image != nullptr && source.width() > 0 && source.height() > 0; }
};

// Colour shifts for states the skin names no picture for. Greyed takes the colour out and
// dims it, for what cannot be used.
enum class Tint { None, Darker, Lighter, Greyed };

class PreparedSkin {
public:
    // Keeps a reference to the model, which must outlive this object, and may read its
    // images' pixels in place.
    explicit PreparedSkin(const SkinModel& model);
    PreparedSkin(const PreparedSkin&) = delete;
    PreparedSkin& operator=(const PreparedSkin&) = delete;

    const SkinModel& model() const { return model_; }
    // The image premultiplied at scale 1, or nullptr when it is missing or malformed.
    const PixelBuffer* image(const Text& name) const;
    const Element* element(std::u16string_view name) const { return model_.element(name); }

    Sprite sprite(const Picture& picture) const;
    // The picture recoloured; made on the first request and kept.
    Sprite sprite(const Picture& picture, Tint tint) const;
    // The picture's pixels alone, cut out once (e.g. a tile).
    const PixelBuffer* piece(const Picture& picture) const;
    // The picture nine-sliced to a layout size at a scale, at the origin.
    PixelBuffer slice(const Picture& picture, Tint tint, Size layout, Scale scale) const;
    // The same, made on first use and kept (the most recent few dozen sizes), so putting it
    // anywhere at that size is one copy; nullptr for one bigger than keptSlicePixels, which
    // is a window's border (the window keeps itself composed) rather than a control's face.
    const PixelBuffer* sliced(const Picture& picture, Tint tint, Size layout, Scale scale) const;
    static constexpr std::int64_t keptSlicePixels = 4096;

private:
    const SkinModel& model_;
    // Each image prepared on its first request: one the window never asks for is never
    // read, and its stored pixels are never brought into memory.
    mutable std::vector<std::optional<PixelBuffer>> images_;
    using PieceKey = std::tuple<Text, std::int32_t, std::int32_t, std::int32_t, std::int32_t, Tint>;
    mutable std::map<PieceKey, PixelBuffer> pieces_;
    // The piece, its fixed edges (left, top, right, bottom), the layout size and the scale.
    using SliceKey = std::tuple<PieceKey, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, std::int32_t>;
    mutable std::map<SliceKey, PixelBuffer> slices_;
    const PixelBuffer& cached(const Picture& picture, const Sprite& plain, Tint tint) const;
};

// A rectangle from the skin with each edge held within +-2^24 layout pixels, so its width,
// height and device edges stay in range whatever the skin says.
Rect withinReach(const Rect& r);

} // namespace skinctl::compose
