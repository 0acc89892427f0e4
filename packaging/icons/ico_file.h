#pragma once

#include <QByteArray>
#include <QList>
#include <QImage>

// A Windows .ico holding `images` (square, 1 to 256 pixels), one entry each: 256-pixel
// entries PNG-compressed, smaller ones as 32-bit bitmaps with an AND mask, which every
// Windows version reads.
QByteArray icoFile(const QList<QImage>& images);
