/*
 * Packs a list of images into the bytes of one icon file: a 6-byte header, a 16-byte directory
 * entry for each image, then the image data in the same order. icoFile encodes the images first,
 * because a directory entry states the size and offset of its data. Images at least 256 pixels
 * wide are stored as PNG, narrower ones as a bitmap with a mask. Multi-byte numbers go through
 * put, which fixes their byte order.
 */
#include "packaging/icons/ico_file.h"

#include <QBuffer>
#include <QtEndian>

namespace {

// The type decides how many bytes are written, so callers name it: a plain put(out, 1) would
// deduce int and fill four bytes where the field has two.
template <typename T>
void put(QByteArray& out, T value)
{
    T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

QByteArray pngEntry(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// BITMAPINFOHEADER, then the colour rows and the AND mask, both bottom-up; the header's
// height counts both halves.
QByteArray bitmapEntry(const QImage& source)
{
    // This format lets each scan line be read as QRgb, with colours not multiplied by alpha.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // One bit per pixel, rounded up to four bytes: a width of 48 needs 6 bytes and gets ((48 + 31)
    // / 32) * 4 = 8.
    const int maskStride = ((width + 31) / 32) * 4;
    const quint32 pixelBytes = quint32(width) * quint32(height) * 4 + quint32(maskStride) * quint32(height);

    QByteArray out;
    put<quint32>(out, 40);
    put<qint32>(out, width);
    put<qint32>(out, height * 2);
    put<quint16>(out, 1);
    put<quint16>(out, 32);
    put<quint32>(out, 0);
    put<quint32>(out, pixelBytes);
    put<qint32>(out, 0);
    put<qint32>(out, 0);
    put<quint32>(out, 0);
    put<quint32>(out, 0);

    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1. Partly
        // transparent pixels stay unmarked, and their alpha is in the colour rows.
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        out.append(mask);
    }
    return out;
}

} // namespace

QByteArray icoFile(const QList<QImage>& images)
{
    QList<QByteArray> entries;
    for (const QImage& image : images)
        entries.append(image.width() >= 256 ? pngEntry(image) : bitmapEntry(image));

    QByteArray out;
    put<quint16>(out, 0);
    put<quint16>(out, 1);
    put<quint16>(out, quint16(images.size()));

    // The data starts after the header and the whole directory: for three images at 6 + 48 = 54.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        // A byte holds sizes up to 255; 0 stands for 256.
        out.append(char(images[i].width() & 0xff));
        out.append(char(images[i].height() & 0xff));
        out.append('\0');
        out.append('\0');
        put<quint16>(out, 1);
        put<quint16>(out, 32);
        put<quint32>(out, quint32(entries[i].size()));
        put<quint32>(out, offset);
        offset += quint32(entries[i].size());
    }
    // The order must match the loop above, which computed the offsets.
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}
