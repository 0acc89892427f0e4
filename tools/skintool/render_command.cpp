// skintool render FILE OUT.png [--size WxH]: the skin's preview window as a PNG.
#include "commands.h"
#include "shown_text.h"
#include "skin_files.h"

#include "skinctl/qt/draw/preview.h"

#include <QGuiApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QRegularExpression>

namespace skintool {
namespace {

std::optional<QSize> parseSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Keeps the image within what QImage can hold comfortably.
    if (size.width() > 8192 || size.height() > 8192) return std::nullopt;
    return size;
}

} // namespace

int render(const QStringList& arguments)
{
    QStringList rest = arguments;
    QSize size;
    if (const qsizetype at = rest.indexOf(QStringLiteral("--size")); at >= 0) {
        if (at + 1 >= rest.size()) return exitUsage;
        const auto parsed = parseSize(rest[at + 1]);
        if (!parsed) {
            complain("--size wants WIDTHxHEIGHT in pixels, each 1 to 8192, not " + quoted(rest[at + 1]));
            return exitUsage;
        }
        size = *parsed;
        rest.remove(at, 2);
    }
    if (rest.size() != 2) return exitUsage;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        complain(QStringLiteral("render needs the GUI application (fonts for the captions)"));
        return exitInvalid;
    }

    QString error;
    const auto skin = readSkinFile(rest[0], &error);
    if (!skin) {
        complain(error);
        return exitInvalid;
    }
    const QImage preview = skinctl::draw::renderPreview(*skin, size);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(preview)) {
        complain(shownPath(rest[1]) + ": " + writer.errorString());
        return exitInvalid;
    }
    if (!writeFiles({{rest[1], std::vector<unsigned char>(png.begin(), png.end())}}, &error)) {
        complain(error);
        return exitInvalid;
    }
    return exitOk;
}

} // namespace skintool
