// The files skintool reads and writes: the persisted skin, its description and the image
// files, all through file_access, with the size caps below.
#pragma once

#include "file_access.h"

#include "skinctl/core/model.h"
#include "skinctl/core/result.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace skintool {

inline constexpr std::size_t mebibyte = std::size_t(1) << 20;
// The largest image the stream holds (16384 x 16384 pixels of 4 bytes, 1 GiB) with room
// for the settings, names and elements beside it.
inline constexpr std::size_t maxStreamFileBytes = 1024 * mebibyte + 16 * mebibyte;
// The same largest image as a BMP or TGA file, with room for any header and colour map.
inline constexpr std::size_t maxImageFileBytes = 1024 * mebibyte + 1 * mebibyte;
// A description holds no pixels: the stored skin's takes 30 KiB.
inline constexpr std::size_t maxDescriptionFileBytes = 16 * mebibyte;

// The path as messages show it: native separators, escaped.
QString shownPath(const QString& path);

// The stream in the file, read and validated, with image names that dump can write; on
// failure a reason that names the file and, for an invalid stream, the reader's byte
// offset.
std::optional<skinctl::SkinModel> readSkinFile(const QString& path, QString* error);

// The same, with the images' pixels left in the stream's bytes, which the skin borrows.
struct SkinFile {
    std::vector<unsigned char> bytes;
    skinctl::SkinModel skin;
};
std::optional<SkinFile> readSkinFileInPlace(const QString& path, QString* error);

// The bytes of a description file; on failure a reason that names it.
std::optional<QByteArray> readDescriptionFile(const QString& path, QString* error);

// The image of that file name in `folder`, as BMP or TGA by its extension.
skinctl::Result<skinctl::Image> readImage(const QString& folder, const QString& name);

// The image file's contents for the image's own name (BMP or TGA by its extension), made
// from the image's pixels as they are written. The image must outlive them.
std::optional<StagedFiles::Contents> imageFileContents(const skinctl::Image& image, QString* error);

// Writes every file or none: every name is checked, all are staged beside their names,
// then renamed into place (StagedFiles). A name that may not be written is refused before
// any is written; the message says what, if anything, was written.
struct OutputFile {
    QString path;
    StagedFiles::Contents contents;
};
bool writeFiles(const std::vector<OutputFile>& files, QString* error, LinkRule links = LinkRule::follow);
using FileContents = std::pair<QString, std::vector<unsigned char>>;
bool writeFiles(const std::vector<FileContents>& files, QString* error, LinkRule links = LinkRule::follow);

} // namespace skintool
