#include "commands.h"
#include "description.h"
#include "file_access.h"
#include "file_names.h"
#include "skin_files.h"

#include <QDir>

namespace skintool {

int dump(const QStringList& arguments)
{
    if (arguments.size() != 2) return exitUsage;
    if (arguments[1].isEmpty()) {
        // Not taken for the current folder: an empty name is a slip, not a choice.
        complain(QStringLiteral("the folder name is empty; nothing written"));
        return exitInvalid;
    }
    QString error;
    // The reader has checked that every image name is a file name of its own (and, by
    // its .bmp or .tga ending, none is the description's).
    const auto file = readSkinFileInPlace(arguments[0], &error);
    if (!file) {
        complain(error);
        return exitInvalid;
    }
    const skinctl::SkinModel& skin = file->skin;
    // Everything is checked before anything is written; the images are then written
    // straight from the stream's bytes, one after the other, and writeFiles writes all of
    // them or none.
    const QDir dir(arguments[1]);
    // What dump writes, pack must read back: the description is held to pack's cap,
    // first by a bound that needs no memory, then by its size.
    const auto tooLarge = [&](std::size_t size, const char* what) {
        complain(shownPath(arguments[0]) + QStringLiteral(": its description would take %1%2 bytes, more than the %3 MiB "
                                                          "a description may hold; nothing written")
                                               .arg(what)
                                               .arg(size)
                                               .arg(maxDescriptionFileBytes / mebibyte));
        return exitInvalid;
    };
    if (const std::size_t least = leastDescriptionBytes(skin); least > maxDescriptionFileBytes)
        return tooLarge(least, "at least ");
    const QByteArray description = formatDescription(skin);
    if (std::size_t(description.size()) > maxDescriptionFileBytes) return tooLarge(description.size(), "");
    std::vector<OutputFile> files;
    files.push_back({dir.filePath(QStringLiteral("skin.json")), [&](const auto& write) {
                         return write(std::span(reinterpret_cast<const unsigned char*>(description.constData()),
                                                std::size_t(description.size())));
                     }});
    for (const auto& image : skin.images) {
        auto contents = imageFileContents(image, &error);
        if (!contents) {
            complain(error + "; nothing written");
            return exitInvalid;
        }
        files.push_back({dir.filePath(QString::fromStdU16String(image.name)), std::move(*contents)});
    }
    MadeFolders folders;
    std::string where, why;
    if (!folders.make(bytesOfName(dir.path()), &where, &why)) {
        complain(shownPath(nameFromBytes(where)) + ": " + QString::fromStdString(why) + "; nothing written");
        return exitInvalid;
    }
    // The files go straight into the folder: none is written through a link.
    if (!writeFiles(files, &error, LinkRule::refuse)) {
        complain(error);
        return exitInvalid;
    }
    folders.keep();
    return exitOk;
}

} // namespace skintool
