// The skin's seven images and the window icon, each drawn on its own canvas.
#pragma once

#include <QImage>

QImage drawIcon();                            // 100 x 150, opaque
QImage drawStudio();                          // "b-studio.bmp", 369 x 255
QImage drawHorizontalScrollStrip(bool paleArrows); // 98 x 13
QImage drawCheckBoxes();                      // 51 x 34
QImage drawRadioButtons();                    // 64 x 32
