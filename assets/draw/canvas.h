// Blank drawing surfaces and their conversion to the codec's bitmaps.
#pragma once

#include "imagefiles/image_files.h"

#include <QImage>
#include <QPainter>

// A transparent premultiplied surface: what QPainter blends best.
QImage blankCanvas(int width, int height);

// An antialiasing painter on `image`.
class SmoothPainter : public QPainter {
public:
    explicit SmoothPainter(QImage* image);
};

// Straight (non-premultiplied) B, G, R, A bytes, top row first.
imagefiles::Bitmap toBitmap(const QImage& image);

// Swaps rows and columns: a horizontal strip becomes the same strip upright, with its
// left end at the top and its top-lit edge on the left.
imagefiles::Bitmap transposed(const imagefiles::Bitmap& bitmap);
