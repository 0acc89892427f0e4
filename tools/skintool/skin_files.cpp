#include "skin_files.h"

#include "skinctl/core/stream.h"
#include "imagefiles/image_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <span>

namespace skintool {

using skinctl::Error;
using skinctl::Image;
using skinctl::Result;
using skinctl::SkinModel;

std::optional<SkinModel> readSkinFile(const QString& path, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = shown + ": " + file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = shown + ": " + file.errorString();
        return std::nullopt;
    }
    auto skin = skinctl::readSkin(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    if (skin) return std::move(*skin);
    *error = QStringLiteral("%1: invalid at byte %2: %3")
                 .arg(shown)
                 .arg(skin.error().offset)
                 .arg(QString::fromStdString(skin.error().message));
    return std::nullopt;
}

Result<Image> readImage(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    std::string why;
    auto bitmap = imagefiles::readImageFile(QFile::encodeName(path).toStdString(), &why);
    if (!bitmap) return Error{QDir::toNativeSeparators(path).toStdString() + ": " + why, 0};
    return Image{name.toStdU16String(), bitmap->width, bitmap->height, std::move(bitmap->bgra)};
}

bool writeImage(const QString& folder, const Image& image, QString* error)
{
    const QString path = QDir(folder).filePath(QString::fromStdU16String(image.name));
    std::string why;
    if (imagefiles::writeImageFile(QFile::encodeName(path).toStdString(),
                                   imagefiles::Bitmap{image.width, image.height, {image.bytes().begin(), image.bytes().end()}}, &why))
        return true;
    *error = QDir::toNativeSeparators(path) + ": " + QString::fromStdString(why);
    return false;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
    *error = QDir::toNativeSeparators(path) + ": " + file.errorString();
    return false;
}

} // namespace skintool
