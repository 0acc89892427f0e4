// The skin's readable description: a JSON document that names every setting, image and
// element with every value, in stored order. Images appear by file name only; their
// pixels live in image files beside the description.
#pragma once

#include "skinctl/core/model.h"
#include "skinctl/core/result.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>

namespace skintool {

// The description of a skin, in the canonical form that parseDescription reads back.
QByteArray formatDescription(const skinctl::SkinModel& skin);

// No more than formatDescription(skin).size(), found without making it (from the bytes
// its texts take at least), so that a description too large to keep is refused
// before the memory to make it is taken.
std::size_t leastDescriptionBytes(const skinctl::SkinModel& skin);

// Gives the pixels of the image of that file name, or an error saying why not.
using ImageSource = std::function<skinctl::Result<skinctl::Image>(const QString& name)>;

// Reads a description into a model that follows the schema, with the images from
// `images`. Errors name the JSON path of the offending value, e.g.
// "elements[0].own.m_ActiveFrame.pictures[2].rect: ...".
skinctl::Result<skinctl::SkinModel> parseDescription(const QByteArray& json, const ImageSource& images);

} // namespace skintool
