// Image names become file names when a skin is dumped and are looked up as files when it
// is packed, so check, dump and pack hold them to one rule: a valid UTF-16 name of a .bmp
// or .tga file, plain (no folder part), that the file system can hold, and distinct
// from every other image's name once encoded, even where case is ignored (as it is on
// the file systems of other desktops a dumped folder may be copied to).
#pragma once

#include "skinctl/core/model.h"

#include <QString>

#include <optional>

namespace skintool {

enum class ImageFormat { bmp, tga };

// By the name's extension, in any case.
std::optional<ImageFormat> imageFormat(const QString& name);

// Why the name cannot be an image's file name, or nothing when it can.
std::optional<QString> imageNameProblem(const QString& name);

// Two names that give the same key name one file.
QString fileNameKey(const QString& name);

// The first image name of the skin that breaks the rule or collides with an earlier one,
// described; nothing when all are sound.
std::optional<QString> imageNamesProblem(const skinctl::SkinModel& skin);

} // namespace skintool
