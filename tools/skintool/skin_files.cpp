/*
 * Moves skins, descriptions and images between disk and memory for the commands, and words the
 * failures on the way. Reads go through readRegularFile with a size limit for each kind of file,
 * then through a parser where one applies. Images are decoded and encoded by the format that their
 * name gives. Output is staged file by file and committed as one set.
 */
#include "skin_files.h"

#include "file_access.h"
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

std::string fileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString failure(const QString& path, const std::string& why) { return shownPath(path) + ": " + QString::fromStdString(why); }

} // namespace

QString shownPath(const QString& path) { return escaped(QDir::toNativeSeparators(path)); }

// Sets *error only when it returns nullopt; when the parser runs out of memory it throws
// std::bad_alloc instead and leaves *error as it was.
std::optional<SkinModel> readSkinFile(const QString& path, QString* error)
{
    std::string why;
    const auto bytes = readRegularFile(fileName(path), maxStreamFileBytes, &why);
    if (!bytes) {
        *error = failure(path, why);
        return std::nullopt;
    }
    auto skin = skinctl::readSkin(std::span(bytes->data(), bytes->size()));
    // Not the stream's fault: the command tells it with what it was doing.
    if (!skin && skin.error().outOfMemory) throw std::bad_alloc();
    if (!skin) {
        // Joined, not arg()ed: a path may hold "%1".
        *error = shownPath(path) + ": invalid at byte " + QString::number(skin.error().offset) + ": " +
                 QString::fromStdString(skin.error().message);
        return std::nullopt;
    }
    // A skin that parses can still be refused for its image names; that message carries no byte
    // offset.
    if (const auto problem = imageNamesProblem(*skin)) {
        *error = shownPath(path) + ": " + *problem;
        return std::nullopt;
    }
    // *skin is an lvalue, so without the move the whole model would be copied into the optional.
    return std::move(*skin);
}

std::optional<QByteArray> readDescriptionFile(const QString& path, QString* error)
{
    std::string why;
    const auto bytes = readRegularFile(fileName(path), maxDescriptionFileBytes, &why);
    if (!bytes) {
        *error = failure(path, why);
        return std::nullopt;
    }
    // This constructor copies the bytes, so the result stays valid after the vector is gone.
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

// The name alone picks the decoder, so a name of another type is refused before the disk is
// touched. The returned image keeps the name as given, without the folder.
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

std::optional<std::vector<unsigned char>> encodeImage(const Image& image, QString* error)
{
    const QString name = QString::fromStdU16String(image.name);
    const auto format = imageFormat(name);
    if (!format) {
        *error = quoted(name) + ": not a .bmp or .tga file name";
        return std::nullopt;
    }
    const imagefiles::Bitmap bitmap{image.width, image.height, {image.bytes().begin(), image.bytes().end()}};
    auto bytes = *format == ImageFormat::bmp ? imagefiles::writeBmp32(bitmap) : imagefiles::writeTga32(bitmap);
    // The writers report failure by returning no bytes, not through a message.
    if (bytes.empty()) {
        *error = quoted(name) + ": the image is too large for its file format";
        return std::nullopt;
    }
    return bytes;
}

// Nothing is committed until every file has been staged; the first one that fails to stage ends
// the call before commit().
bool writeFiles(const std::vector<FileContents>& files, QString* error)
{
    StagedFiles staged;
    std::string why;
    for (const auto& [path, bytes] : files) {
        if (!staged.stage(fileName(path), shownPath(path).toStdString(), bytes, &why)) {
            *error = failure(path, why);
            return false;
        }
    }
    // A commit concerns the whole set, so its message is passed on without a path put in front.
    if (staged.commit(&why)) return true;
    *error = QString::fromStdString(why);
    return false;
}

} // namespace skintool
