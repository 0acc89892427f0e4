// skintool render FILE OUT.png [--size WxH]: the skin's preview window as a PNG.
//
// Qt's raster painter and its PNG writer do not survive an allocation that fails inside
// them, so every allocation that grows with the picture is made by this file, where a
// failure is told and ends the command before anything is drawn: the pixels are composed
// while a reserve for the painter is held, the reserve is given back just before the
// painter starts, and the PNG goes into a buffer whose growth may fail without harm.
#include "commands.h"
#include "shown_text.h"
#include "skin_files.h"

#include "skinctl/compose/preview.h"
#include "skinctl/qt/draw/buffer_image.h"
#include "skinctl/qt/draw/caption.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

#include <memory>
#include <new>

namespace skintool {
namespace {

namespace compose = skinctl::compose;
namespace draw = skinctl::qt::draw;

constexpr int maxSide = 8192;
// What the painter and the PNG encoder may take after the pixels are composed, whatever
// the picture's size (span and clip buffers, text layouts, the encoder's state and the
// PNG itself): measured at about 2 MiB for the largest picture, held here with room to
// spare. The fonts themselves are loaded before, on the small preview.
constexpr std::size_t painterReserveBytes = 16 * mebibyte;

std::optional<QSize> parseSize(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Keeps the image within what QImage can hold comfortably.
    if (size.width() > maxSide || size.height() > maxSide) return std::nullopt;
    return size;
}

// Address space held for what comes after it, and given back on reset().
class Reserve {
public:
    explicit Reserve(std::size_t bytes) : block_(new char[bytes])
    {
        // Seen as used, so that the compiler cannot leave the allocation out.
        asm volatile("" : : "g"(block_.get()) : "memory");
    }
    void reset() { block_.reset(); }

private:
    std::unique_ptr<char[]> block_;
};

// A byte sink for the PNG writer whose growth may fail without an exception through the
// encoder or a write error that libpng would print: once memory runs out it drops what it
// holds, takes the rest unread, and says so afterwards.
class GrowingBuffer : public QIODevice {
public:
    std::vector<unsigned char> bytes;
    bool ranOut = false;

    GrowingBuffer() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (ranOut) return size;
        try {
            bytes.insert(bytes.end(), data, data + size);
        } catch (const std::bad_alloc&) {
            ranOut = true;
            std::vector<unsigned char>().swap(bytes);
        }
        return size;
    }
};

// The composed pixels with their captions painted over them.
QImage paintPreview(compose::Composition composition, const QFont& font)
{
    QImage image = draw::imageOwning(std::move(composition.pixels));
    QPainter painter(&image);
    draw::drawTextRuns(painter, composition.text, font);
    painter.end();
    return image;
}

// With no font at all, fontconfig still lists its generic aliases (Sans Serif and the like),
// but a font matched to any of them names no family.
bool hasAFont(const QFont& font) { return !QFontInfo(font).family().isEmpty(); }

QString pictureSize(QSize size)
{
    const auto mib = (qint64(size.width()) * size.height() * 4 + mebibyte - 1) / mebibyte;
    return QStringLiteral("%1 x %2 picture (%3 MiB)").arg(size.width()).arg(size.height()).arg(mib);
}

} // namespace

int render(const QStringList& arguments)
{
    QStringList rest = arguments;
    QSize size;
    if (rest.size() == 4 && rest[0] == "--size") {
        const auto parsed = parseSize(rest[1]);
        if (!parsed) {
            complain(QStringLiteral("render: invalid --size %1: wants WIDTHxHEIGHT in pixels, each 1 to %2")
                         .arg(quoted(rest[1]))
                         .arg(maxSide));
            return exitUsage;
        }
        size = *parsed;
        rest.remove(0, 2);
    }
    if (rest.size() != 2) return exitUsage;
    const QString& in = rest[0];
    const QString& out = rest[1];
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        complain(QStringLiteral("render needs the GUI application (fonts for the captions)"));
        return exitInvalid;
    }

    QString error;
    std::optional<skinctl::SkinModel> model;
    try {
        model = readSkinFile(in, &error);
    } catch (const std::bad_alloc&) {
        complain("render: out of memory while reading " + shownPath(in));
        return exitInvalid;
    }
    if (!model) {
        complain(error);
        return exitInvalid;
    }

    const compose::FontRequest request = compose::previewFont();
    QFont font = QGuiApplication::font();
    font.setPixelSize(request.pixelSize);
    // Without a font every caption would come out as a row of empty boxes.
    if (!hasAFont(font)) {
        complain(QStringLiteral("render: no font is installed to draw the captions with; nothing written"));
        return exitInvalid;
    }

    const compose::PreparedSkin skin(*model);
    const skinctl::Size wanted{size.width(), size.height()};
    if (size.isEmpty()) {
        const skinctl::Size own = compose::previewSize(*model);
        size = QSize(own.width, own.height);
    }
    // Composed while the reserve is held, painted once it is given back.
    const auto composeAndPaint = [&](skinctl::Size at) {
        Reserve reserve(painterReserveBytes);
        compose::Composition composition = compose::composePreview(skin, at, {}, request);
        reserve.reset();
        return paintPreview(std::move(composition), font);
    };
    QImage preview;
    try {
        // The skin's own small preview first: it loads the fonts and their glyphs, which
        // the painter then no longer needs to, and is the picture itself at its size.
        preview = composeAndPaint({});
        if (preview.size() != size) {
            preview = {};
            preview = composeAndPaint(wanted);
        }
    } catch (const std::bad_alloc&) {
        complain("render: not enough memory to draw a " + pictureSize(size) + "; nothing written");
        return exitInvalid;
    }

    // PNG keeps straight alpha. Converted here, in the composed buffer itself, so that
    // the writer has no copy of the picture to make.
    for (int y = 0; y < preview.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(preview.scanLine(y));
        for (int x = 0; x < preview.width(); ++x) line[x] = qUnpremultiply(line[x]);
    }
    const QImage straight(preview.constBits(), preview.width(), preview.height(), preview.bytesPerLine(),
                          QImage::Format_ARGB32);
    GrowingBuffer png;
    QImageWriter writer(&png, "png");
    const bool written = writer.write(straight);
    if (png.ranOut) {
        complain("render: out of memory while encoding " + shownPath(out) + "; nothing written");
        return exitInvalid;
    }
    if (!written) {
        complain(shownPath(out) + ": " + writer.errorString());
        return exitInvalid;
    }
    preview = {};
    std::vector<FileContents> files;
    files.emplace_back(out, std::move(png.bytes));
    if (!writeFiles(files, &error)) {
        complain(error);
        return exitInvalid;
    }
    return exitOk;
}

} // namespace skintool
