#include "commands.h"
#include "description.h"
#include "skin_files.h"

#include <QDir>
#include <QSet>

namespace skintool {

static const QString descriptionName = QStringLiteral("skin.json");

int dump(const QStringList& arguments)
{
    if (arguments.size() != 2) return exitUsage;
    QString error;
    const auto skin = readSkinFile(arguments[0], &error);
    if (!skin) {
        complain(error);
        return exitInvalid;
    }
    // Image names come from the stream and become file names: none may leave DIR, and
    // none may overwrite the description or another image, even where case is ignored.
    QSet<QString> taken{descriptionName};
    for (const auto& image : skin->images) {
        const QString name = QString::fromStdU16String(image.name);
        if (!isPlainFileName(name)) {
            complain("image name \"" + name + "\" is not a plain file name; nothing written");
            return exitInvalid;
        }
        if (taken.contains(name.toLower())) {
            complain("image name \"" + name + "\" would overwrite another file; nothing written");
            return exitInvalid;
        }
        taken.insert(name.toLower());
    }
    const QDir dir(arguments[1]);
    if (!QDir().mkpath(dir.path())) {
        complain(QDir::toNativeSeparators(dir.path()) + ": cannot create the folder");
        return exitInvalid;
    }
    bool written = writeWholeFile(dir.filePath(descriptionName), formatDescription(*skin), &error);
    for (const auto& image : skin->images)
        written = written && writeImage(dir.path(), image, &error);
    if (written) return exitOk;
    complain(error);
    return exitInvalid;
}

} // namespace skintool
