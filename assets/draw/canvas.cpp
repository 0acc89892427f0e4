/*
 * Makes the surfaces that pictures are painted on and turns finished pictures into packed pixel
 * bytes for the encoders. Painting works on premultiplied colour, which toBitmap undoes.
 */
#include "assets/draw/canvas.h"

#include <cstring>

QImage blankCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so unpainted areas would show garbage without this.
    image.fill(Qt::transparent);
    return image;
}

SmoothPainter::SmoothPainter(QImage* image)
    : QPainter(image)
{
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::SmoothPixmapTransform);
}

imagefiles::Bitmap toBitmap(const QImage& image)
{
    // Format_ARGB32 stores each pixel as a native 0xAARRGGBB word: B, G, R, A on little-endian.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixel bytes are copied as B, G, R, A");
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    imagefiles::Bitmap bitmap{straight.width(), straight.height(), {}};
    bitmap.bgra.resize(std::size_t(straight.width()) * straight.height() * 4);
    const std::size_t rowBytes = std::size_t(straight.width()) * 4;
    for (int y = 0; y < straight.height(); ++y)
        std::memcpy(bitmap.bgra.data() + y * rowBytes, straight.constScanLine(y), rowBytes);
    return bitmap;
}

imagefiles::Bitmap transposed(const imagefiles::Bitmap& bitmap)
{
    imagefiles::Bitmap out{bitmap.height, bitmap.width, {}};
    out.bgra.resize(bitmap.bgra.size());
    // Pixel (x, y) moves to column y of row x. For a 98 x 13 strip out.width is 13, so (97, 0)
    // lands at index 1261, the start of the last row.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            std::memcpy(&out.bgra[(std::size_t(x) * out.width + y) * 4],
                        &bitmap.bgra[(std::size_t(y) * bitmap.width + x) * 4], 4);
    return out;
}
