/*
 * Loads the regular and bold font files and paints captions as filled outlines. loadCaptionFont
 * has to succeed before drawCaption, which reads the family name it stores, and it needs a running
 * QGuiApplication.
 */
#include "assets/draw/caption_text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu/";
QString family;

} // namespace

bool loadCaptionFont()
{
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const QString path = QString::fromLatin1(fontFolder) + QString::fromLatin1(file);
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            std::fprintf(stderr, "cannot load %s (package fonts-dejavu-core)\n", qPrintable(path));
            return false;
        }
        // Both files belong to one family, so keeping the last name is enough; setBold picks the
        // face later.
        family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    return true;
}

void drawCaption(QPainter& p, const QRectF& box, const QString& text, qreal pixelSize,
                 const QColor& colour, Qt::Alignment alignment, bool bold)
{
    QFont font(family);
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    // Only the AlignHCenter bit is tested: any other alignment starts at the left edge, and the
    // vertical position is centred whatever the flags say.
    const qreal x = alignment & Qt::AlignHCenter ? box.center().x() - width / 2 : box.left();
    // Centre the height of capital letters, which is what the eye reads as the middle.
    const qreal baseline = box.center().y() + metrics.capHeight() / 2;

    QPainterPath outline;
    outline.addText(QPointF(x, baseline), font, text);
    // Keeps the caller's pen and brush intact across the fill.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(outline);
    p.restore();
}
