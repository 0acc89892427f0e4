// skintool: inspects, checks, unpacks and repacks a persisted skin.
#include "commands.h"
#include "file_names.h"
#include "shown_text.h"
#include "signal_cleanup.h"
#include "skin_files.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

using namespace skintool;

constexpr Command commands[] = {
    {"check", "FILE", "Reads and validates the skin in FILE; exit 1 with the reason if it is invalid.", check},
    {"dump", "FILE DIR", "Writes the skin's description DIR/skin.json and its images into DIR.", dump},
    {"pack", "DESCRIPTION OUT [--images DIR]",
     "Builds the skin in OUT from DESCRIPTION and the images it names, found in DIR or else "
     "beside DESCRIPTION.",
     pack},
    {"render", "FILE OUT.png [--size WxH]",
     "Draws the skin's preview window, at its preview size unless --size gives one, into OUT.png.", render},
};

QByteArray usageLine(const Command& c) { return QByteArray("  skintool ") + c.name + ' ' + c.arguments + '\n'; }

QByteArray help()
{
    QByteArray text = "Usage:\n";
    for (const auto& c : commands) text += usageLine(c) + "      " + c.summary + '\n';
    text += "  skintool --help\n\n";
    text += QStringLiteral(
                "Files read must be regular files (no folders, FIFOs, devices or links to them) of at most\n"
                "%1 MiB for a stream, %2 MiB for an image and %3 MiB for a description. Outputs are written\n"
                "whole or not at all, and replace only a regular file (or a link to one). check, dump and\n"
                "pack refuse image names that are not distinct (case ignored), valid .bmp or .tga file names,\n"
                "and geometry nothing can draw (a preview outside 1 to 4096 pixels a side; see skintool(1)).\n"
                "A refused dump writes nothing. No output replaces an input, a read-only or hard-linked file,\n"
                "or a link another user planted in a shared folder; an interrupted one leaves nothing behind.\n\n")
                .arg(maxStreamFileBytes / mebibyte)
                .arg(maxImageFileBytes / mebibyte)
                .arg(maxDescriptionFileBytes / mebibyte)
                .toUtf8();
    text += "Exit status: 0 done, 1 invalid input or a failed file, 2 wrong usage.\n";
    return text;
}

} // namespace

namespace skintool {
void complain(const QString& message)
{
    std::fputs(("skintool: " + message + '\n').toLocal8Bit().constData(), stderr);
}
} // namespace skintool

int main(int argc, char** argv)
try {
    installSignalCleanup();
    // Only render draws text, which needs fonts and so the GUI application; it draws into
    // an image, so no display is needed.
    const bool gui = argc > 1 && std::strcmp(argv[1], "render") == 0;
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app(gui ? new QGuiApplication(argc, argv)
                                                    : new QCoreApplication(argc, argv));
    // File names are bytes: taken from argv as they are, not as Qt decodes them.
    QStringList arguments = commandLine(argc, argv);
    if (arguments.contains("--help") || arguments.contains("-h")) {
        std::fputs(help().constData(), stdout);
        return exitOk;
    }
    if (arguments.isEmpty()) {
        std::fputs(help().constData(), stderr);
        return exitUsage;
    }
    const QString name = arguments.takeFirst();
    for (const auto& c : commands) {
        if (name != QLatin1String(c.name)) continue;
        const int status = c.run(arguments);
        if (status == exitUsage) std::fputs(("Usage:\n" + usageLine(c)).constData(), stderr);
        return status;
    }
    complain("unknown command " + quoted(name) + "; see skintool --help");
    return exitUsage;
} catch (const std::exception& e) {
    // Every failure the commands know of is reported by them; this is for the others.
    std::fprintf(stderr, "skintool: %s\n", e.what());
    return exitInvalid;
} catch (...) {
    std::fputs("skintool: failed for an unknown reason\n", stderr);
    return exitInvalid;
}
