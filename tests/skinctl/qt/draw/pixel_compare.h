// Pixel-for-pixel comparison of a drawn region with the sheet region it comes from.
#pragma once

#include <QImage>

// A region of the drawn window and where it comes from in the skin's sheet.
struct SheetPiece {
    const char* what;
    QRect inWindow;
    QPoint inSheet;
};

// Premultiplied source-over, rounded as the painter rounds: what blend mode 1 draws.
inline QRgb over(QRgb s, QRgb d)
{
    const int keep = 255 - qAlpha(s);
    auto mix = [&](int a, int b) { return a + (b * keep + 127) / 255; };
    return qRgba(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d)), mix(qAlpha(s), qAlpha(d)));
}

// How many pixels of `region` in `image` differ from the same-sized region of `sheet` at `from`.
inline int mismatches(const QImage& image, const QRect& region, const QImage& sheet, QPoint from)
{
    int bad = 0;
    for (int y = 0; y < region.height(); ++y)
        for (int x = 0; x < region.width(); ++x)
            bad += image.pixel(region.left() + x, region.top() + y) != sheet.pixel(from.x() + x, from.y() + y);
    return bad;
}

// How many pixels of two images of the same size differ.
inline int differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}
