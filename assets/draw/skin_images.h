// The skin's seven images and the window icon, each drawn on its own canvas.
#pragma once

#include <QImage>

QImage drawIcon();                            // 100 x 150, opaque
QImage drawStudio();                          // "b-studio.bmp", 369 x 255
// 98 x 13, thumb from x thumbStart to thumbEnd (exclusive); the upright strips are
// drawn lying down and transposed.
QImage drawScrollStrip(bool paleArrows, int thumbStart, int thumbEnd);
QImage drawCheckBoxes();                      // 51 x 34
QImage drawRadioButtons();                    // 64 x 32
