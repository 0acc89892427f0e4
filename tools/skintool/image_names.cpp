/*
 * Decides whether a skin's image names can serve as file names side by side in one folder.
 * imageNamesProblem takes the images in order, puts each name through imageNameProblem and only
 * then compares its fileNameKey with those of the earlier images, stopping at the first problem.
 * Length and collisions are judged on the encoded name, not on the UTF-16 text.
 */
#include "image_names.h"

#include "shown_text.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace skintool {
namespace {

// The longest file name, in bytes, that Linux file systems hold.
constexpr qsizetype maxFileNameBytes = 255;

bool isValidUtf16(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) ++i;
        else if (name[i].isSurrogate()) return false;
    }
    return true;
}

} // namespace

std::optional<ImageFormat> imageFormat(const QString& name)
{
    if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) return ImageFormat::bmp;
    if (name.endsWith(QLatin1String(".tga"), Qt::CaseInsensitive)) return ImageFormat::tga;
    return std::nullopt;
}

std::optional<QString> imageNameProblem(const QString& name)
{
    static const QRegularExpression unsafe(R"([/\\:\x00-\x1f\x7f])");
    if (name.isEmpty()) return QStringLiteral("is empty");
    // This has to come before the encoding below, which cannot represent a lone surrogate and
    // would alter the name.
    if (!isValidUtf16(name)) return QStringLiteral("is not valid UTF-16 (it holds a lone surrogate)");
    if (name == "." || name == ".." || unsafe.match(name).hasMatch()) return QStringLiteral("is not a plain file name");
    if (!imageFormat(name)) return QStringLiteral("does not end in .bmp or .tga");
    // The limit counts encoded bytes, not characters: in UTF-8, 126 times é plus .bmp is 130
    // characters but 256 bytes, and is refused.
    if (QFile::encodeName(name).size() > maxFileNameBytes)
        return QStringLiteral("is longer than the %1 bytes a file name may take").arg(maxFileNameBytes);
    return std::nullopt;
}

QString fileNameKey(const QString& name)
{
    // Compared as the file names they become, so that two names encoded alike collide.
    return QFile::decodeName(QFile::encodeName(name)).toCaseFolded();
}

std::optional<QString> imageNamesProblem(const skinctl::SkinModel& skin)
{
    std::map<QString, std::size_t> seen; // key to 1-based image number
    for (std::size_t i = 0; i < skin.images.size(); ++i) {
        const QString name = QString::fromStdU16String(skin.images[i].name);
        const QString which = QStringLiteral("image %1 name %2").arg(i + 1).arg(quoted(name));
        if (const auto problem = imageNameProblem(name)) return which + ' ' + *problem;
        // emplace leaves an existing entry alone, so `at` then points to the earlier image: with
        // A.bmp, x.tga and a.BMP, the third finds the key a.bmp holding 1, and the message names
        // images 3 and 1.
        const auto [at, added] = seen.emplace(fileNameKey(name), i + 1);
        if (!added)
            return which + QStringLiteral(" names the same file as image %1 %2 where case is ignored")
                               .arg(at->second)
                               .arg(quoted(QString::fromStdU16String(skin.images[at->second - 1].name)));
    }
    return std::nullopt;
}

} // namespace skintool
