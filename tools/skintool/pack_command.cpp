#include "commands.h"
#include "description.h"
#include "skin_files.h"

#include "skinctl/core/stream.h"

#include <QFileInfo>

namespace skintool {

int pack(const QStringList& arguments)
{
    QStringList positional;
    QString imageFolder;
    bool imagesGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--images") {
            if (++i == arguments.size()) return exitUsage;
            imageFolder = arguments[i];
            imagesGiven = true;
        } else if (arguments[i].startsWith("--")) {
            return exitUsage;
        } else {
            positional << arguments[i];
        }
    }
    if (positional.size() != 2) return exitUsage;
    const QString& descriptionPath = positional[0];
    const QString shown = shownPath(descriptionPath);
    // An empty --images is a slip, not "beside the description": it would read images
    // from wherever the name resolves.
    if (imagesGiven && imageFolder.isEmpty()) {
        complain(QStringLiteral("the image folder name is empty; nothing written"));
        return exitInvalid;
    }
    if (!imagesGiven) imageFolder = QFileInfo(descriptionPath).path();

    QString error;
    const auto json = readDescriptionFile(descriptionPath, &error);
    if (!json) {
        complain(error);
        return exitInvalid;
    }
    const auto skin = parseDescription(*json, [&](const QString& name) { return readImage(imageFolder, name); });
    if (!skin) {
        complain(shown + ": " + QString::fromStdString(skin.error().message));
        return exitInvalid;
    }
    std::vector<unsigned char> bytes = skinctl::writeSkin(*skin);
    // What the program will read must pass the same reader; say so here, not at start-up.
    if (const auto back = skinctl::readSkin(bytes); !back) {
        complain(shown + ": describes no valid skin: " + QString::fromStdString(back.error().message));
        return exitInvalid;
    }
    if (writeFiles({{positional[1], std::move(bytes)}}, &error)) return exitOk;
    complain(error);
    return exitInvalid;
}

} // namespace skintool
