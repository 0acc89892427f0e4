// The files skintool reads and writes: the persisted skin and the image files.
#pragma once

#include "skinctl/core/model.h"
#include "skinctl/core/result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace skintool {

// The stream in the file, read and validated; on failure a reason that names the file
// and, for an invalid stream, the reader's byte offset.
std::optional<skinctl::SkinModel> readSkinFile(const QString& path, QString* error);

// The image of that file name in `folder`, as BMP or TGA by its extension.
skinctl::Result<skinctl::Image> readImage(const QString& folder, const QString& name);

// Writes the image into `folder` under its own name; false with a reason on failure.
bool writeImage(const QString& folder, const skinctl::Image& image, QString* error);

// Writes the whole file or, on failure, leaves any earlier file of that name as it was.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace skintool
