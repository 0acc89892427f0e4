// Text for the images, as outlines of a font file from a declared Debian package
// (fonts-dejavu-core), so that the pixels do not depend on a machine's font settings.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// Loads the font; false (with a message on stderr) when the file is missing.
bool loadCaptionFont();

// Fills `text` aligned within `box` (Qt::AlignLeft/AlignHCenter with AlignVCenter).
void drawCaption(QPainter& p, const QRectF& box, const QString& text, qreal pixelSize,
                 const QColor& colour, Qt::Alignment alignment, bool bold = false);
