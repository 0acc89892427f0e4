/*
 * Prepares a skin's images as named QImage views of the composer's pixels; image() returns the
 * first match.
 */
#include "prepared_skin.h"

#include "buffer_image.h"

namespace skinctl::qt::draw {

// buttonFaces_ is built from composer_, so composer_ must stay declared first.
PreparedSkin::PreparedSkin(const SkinModel& model) : composer_(model), buttonFaces_(composer_)
{
    for (const auto& image : model.images)
        if (const compose::PixelBuffer* pixels = composer_.image(image.name))
            images_.emplace_back(image.name, imageOf(*pixels));
}

const QImage* PreparedSkin::image(const Text& name) const
{
    for (const auto& [n, image] : images_)
        if (n == name) return &image;
    return nullptr;
}

} // namespace skinctl::qt::draw
