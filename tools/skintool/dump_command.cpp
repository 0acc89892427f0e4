#include "commands.h"
#include "description.h"
#include "file_access.h"
#include "file_names.h"
#include "skin_files.h"

#include <QDir>
#include <QFile>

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
    // readSkinFile has checked that every image name is a file name of its own (and, by
    // its .bmp or .tga ending, none is the description's).
    const auto skin = readSkinFile(arguments[0], &error);
    if (!skin) {
        complain(error);
        return exitInvalid;
    }
    // Every file is made in memory first, so that a refusal comes before anything is
    // written; writeFiles then writes all of them or none.
    const QDir dir(arguments[1]);
    const QByteArray description = formatDescription(*skin);
    // What dump writes, pack must read back: the description is held to pack's cap.
    if (std::size_t(description.size()) > maxDescriptionFileBytes) {
        complain(shownPath(arguments[0]) + QStringLiteral(": its description would take %1 bytes, more than the %2 MiB "
                                                          "a description may hold; nothing written")
                                               .arg(description.size())
                                               .arg(maxDescriptionFileBytes / mebibyte));
        return exitInvalid;
    }
    std::vector<FileContents> files;
    files.emplace_back(dir.filePath(QStringLiteral("skin.json")),
                       std::vector<unsigned char>(description.begin(), description.end()));
    for (const auto& image : skin->images) {
        auto bytes = encodeImage(image, &error);
        if (!bytes) {
            complain(error + "; nothing written");
            return exitInvalid;
        }
        files.emplace_back(dir.filePath(QString::fromStdU16String(image.name)), std::move(*bytes));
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
