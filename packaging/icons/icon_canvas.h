#pragma once

#include <QImage>

// The icon on a transparent square canvas of `size` pixels: centred, never stretched, and
// scaled down smoothly (keeping its proportions) only where it does not fit.
QImage squareIcon(const QImage& source, int size);
