#pragma once

#include <QImage>

// The icon on a transparent square canvas of `size` pixels: centred, never stretched, and
// scaled smoothly (keeping its proportions) so that its long side spans the square, as
// icon views expect of every size.
QImage squareIcon(const QImage& source, int size);
