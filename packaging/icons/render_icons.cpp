// Renders the window icon to the desktop's hicolor sizes and to the Windows .ico, at build
// time, so the installed icons always follow the icon in assets/.
//
//   render_icons <icon.bmp> <hicolor-dir> <icon-name> <file.ico> <size>...
//
// writes <hicolor-dir>/<N>x<N>/apps/<icon-name>.png for each size, and all sizes into the .ico.

#include "packaging/icons/ico_file.h"
#include "packaging/icons/icon_canvas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: render_icons <icon.bmp> <hicolor-dir> <icon-name> <file.ico> <size>...\n");
        return 2;
    }

    const QImage source(args[1]);
    if (source.isNull()) {
        std::fprintf(stderr, "render_icons: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }

    QList<QImage> icons;
    for (const QString& sizeText : args.mid(5)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 256) {
            std::fprintf(stderr, "render_icons: bad size %s\n", qPrintable(sizeText));
            return 2;
        }
        const QImage icon = squareIcon(source, size);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, args[3]);
        if (!QDir().mkpath(dir) || !icon.save(file, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
        icons.append(icon);
    }

    QFile ico(args[4]);
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoFile(icons)) < 0) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(args[4]));
        return 1;
    }
    return 0;
}
