#include "commands.h"
#include "description.h"
#include "skin_files.h"

#include "skinctl/core/stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace skintool {

int pack(const QStringList& arguments)
{
    QStringList positional;
    QString imageFolder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--images") {
            if (++i == arguments.size()) return exitUsage;
            imageFolder = arguments[i];
        } else if (arguments[i].startsWith("--")) {
            return exitUsage;
        } else {
            positional << arguments[i];
        }
    }
    if (positional.size() != 2) return exitUsage;
    const QString& descriptionPath = positional[0];
    const QString shown = QDir::toNativeSeparators(descriptionPath);
    if (imageFolder.isEmpty()) imageFolder = QFileInfo(descriptionPath).path();

    QFile file(descriptionPath);
    if (!file.open(QIODevice::ReadOnly)) {
        complain(shown + ": " + file.errorString());
        return exitInvalid;
    }
    const auto skin = parseDescription(file.readAll(), [&](const QString& name) { return readImage(imageFolder, name); });
    if (!skin) {
        complain(shown + ": " + QString::fromStdString(skin.error().message));
        return exitInvalid;
    }
    const std::vector<std::uint8_t> bytes = skinctl::writeSkin(*skin);
    // What the program will read must pass the same reader; say so here, not at start-up.
    if (const auto back = skinctl::readSkin(bytes); !back) {
        complain(QStringLiteral("%1: describes no valid skin: %2").arg(shown, QString::fromStdString(back.error().message)));
        return exitInvalid;
    }
    QString error;
    if (writeWholeFile(positional[1], QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), &error))
        return exitOk;
    complain(error);
    return exitInvalid;
}

} // namespace skintool
