#include "skin_files.h"

#include "file_access.h"
#include "file_names.h"
#include "image_names.h"
#include "shown_text.h"

#include "skinctl/core/stream.h"
#include "imagefiles/image_files.h"

#include <QDir>
#include <QFile>

#include <new>
#include <span>

namespace skintool {

using skinctl::Error;
using skinctl::Image;
using skinctl::Result;
using skinctl::SkinModel;

namespace {

std::string fileName(const QString& path) { return bytesOfName(path); }

QString failure(const QString& path, const std::string& why) { return shownPath(path) + ": " + QString::fromStdString(why); }

} // namespace

QString shownPath(const QString& path) { return shownName(QDir::toNativeSeparators(path)); }

namespace {

// The stream's bytes and the skin read from them, its pixels copied or left in the bytes.
std::optional<SkinFile> readStream(const QString& path, bool inPlace, QString* error)
{
    if (path.isEmpty()) {
        *error = QStringLiteral("the skin file name is empty");
        return std::nullopt;
    }
    std::string why;
    auto bytes = readRegularFile(fileName(path), maxStreamFileBytes, &why);
    if (!bytes) {
        *error = failure(path, why);
        return std::nullopt;
    }
    const std::span<const std::uint8_t> stream(bytes->data(), bytes->size());
    auto skin = inPlace ? skinctl::readSkinInPlace(stream) : skinctl::readSkin(stream);
    // Not the stream's fault: the command tells it with what it was doing.
    if (!skin && skin.error().outOfMemory) throw std::bad_alloc();
    if (!skin) {
        // Joined, not arg()ed: a path may hold "%1".
        *error = shownPath(path) + ": invalid at byte " + QString::number(skin.error().offset) + ": " +
                 QString::fromStdString(skin.error().message);
        return std::nullopt;
    }
    if (const auto problem = imageNamesProblem(*skin)) {
        *error = shownPath(path) + ": " + *problem;
        return std::nullopt;
    }
    if (!inPlace) bytes->clear();
    return SkinFile{std::move(*bytes), std::move(*skin)};
}

} // namespace

std::optional<SkinModel> readSkinFile(const QString& path, QString* error)
{
    auto file = readStream(path, false, error);
    if (!file) return std::nullopt;
    return std::move(file->skin);
}

std::optional<SkinFile> readSkinFileInPlace(const QString& path, QString* error) { return readStream(path, true, error); }

std::optional<QByteArray> readDescriptionFile(const QString& path, QString* error)
{
    if (path.isEmpty()) {
        *error = QStringLiteral("the description file name is empty");
        return std::nullopt;
    }
    std::string why;
    const auto bytes = readRegularFile(fileName(path), maxDescriptionFileBytes, &why);
    if (!bytes) {
        *error = failure(path, why);
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

Result<Image> readImage(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    const auto format = imageFormat(name);
    if (!format) return Error{failure(path, "not a .bmp or .tga file name").toStdString(), 0};
    std::string why;
    const auto bytes = readRegularFile(fileName(path), maxImageFileBytes, &why);
    if (!bytes) return Error{failure(path, why).toStdString(), 0};
    const std::span<const std::uint8_t> file(bytes->data(), bytes->size());
    auto bitmap = *format == ImageFormat::bmp ? imagefiles::readBmp(file, &why) : imagefiles::readTga(file, &why);
    if (!bitmap) return Error{failure(path, why).toStdString(), 0};
    return Image{name.toStdU16String(), bitmap->width, bitmap->height, std::move(bitmap->bgra)};
}

std::optional<StagedFiles::Contents> imageFileContents(const Image& image, QString* error)
{
    const QString name = QString::fromStdU16String(image.name);
    const auto format = imageFormat(name);
    if (!format) {
        *error = quoted(name) + ": not a .bmp or .tga file name";
        return std::nullopt;
    }
    const bool bmp = *format == ImageFormat::bmp;
    auto header = bmp ? imagefiles::bmp32Header(image.width, image.height)
                      : imagefiles::tga32Header(image.width, image.height);
    if (header.empty()) {
        *error = quoted(name) + ": the image is too large for its file format";
        return std::nullopt;
    }
    // Straight from the image's pixels: a BMP's rows bottom row first, a TGA's as they are.
    const std::span<const std::uint8_t> pixels = image.bytes();
    const std::size_t row = std::size_t(image.width) * 4;
    return [header = std::move(header), pixels, row, bmp](const std::function<bool(StagedFiles::Piece)>& write) {
        if (!write(header)) return false;
        if (!bmp) return write(pixels);
        for (std::size_t end = pixels.size(); end > 0; end -= row)
            if (!write(pixels.subspan(end - row, row))) return false;
        return true;
    };
}

bool writeFiles(const std::vector<OutputFile>& files, QString* error, LinkRule links)
{
    StagedFiles staged(links);
    std::string why;
    for (const auto& file : files) {
        if (file.path.isEmpty()) {
            *error = QStringLiteral("the output file name is empty; nothing written");
            return false;
        }
        if (!staged.plan(fileName(file.path), shownPath(file.path).toStdString(), &why)) {
            *error = failure(file.path, why) + "; nothing written";
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!staged.stage(i, files[i].contents, &why)) {
            *error = failure(files[i].path, why) + "; nothing written";
            return false;
        }
    }
    if (staged.commit(&why)) return true;
    *error = QString::fromStdString(why);
    return false;
}

bool writeFiles(const std::vector<FileContents>& files, QString* error, LinkRule links)
{
    std::vector<OutputFile> outputs;
    for (const auto& [path, bytes] : files)
        outputs.push_back({path, [&bytes = bytes](const auto& write) { return write(bytes); }});
    return writeFiles(outputs, error, links);
}

} // namespace skintool
