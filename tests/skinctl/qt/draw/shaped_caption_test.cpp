// A caption shaped once is drawn as QPainter::drawText draws one line, in every alignment,
// either direction, clipped or not, at whole and fractional pixel ratios.
#include "skinctl/qt/draw/shaped_caption.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

using namespace skinctl::qt::draw;

namespace {

QFont unhinted(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage canvas(qreal ratio)
{
    QImage image(QSize(200, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Pixels that differ, so a failure says how much.
int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Where a white canvas was drawn on, and how much ink went there.
struct Ink {
    QRect box;
    double mass = 0;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const int dark = 255 - qGray(image.pixel(x, y)); dark > 0) {
                ink.box |= QRect(x, y, 1, 1);
                ink.mass += dark;
            }
    return ink;
}

// The interface font's size: a caption at it is drawn from its own face load, one at any
// other from that load scaled.
int interfacePixels()
{
    const QFont font = QGuiApplication::font();
    return font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96 / 72);
}

struct Case {
    QString text;
    QFont font;
    Qt::LayoutDirection direction;
    QRectF box;
    bool clip;
};

} // namespace

// At the interface size the caption has the very pixels drawText gives; at other sizes,
// scaled from it, the same ink in the same place to within a device pixel.
TEST(ShapedCaption, DrawsWhatDrawTextDraws)
{
    const QString arabic = QStringLiteral("العدد الأول"), latin = QStringLiteral("team@example.org");
    const int own = interfacePixels();
    const std::vector<Case> cases{
        {arabic, unhinted("Amiri", own), Qt::RightToLeft, QRectF(20, 10, 120, 30), true},
        {arabic, unhinted("Amiri", 11), Qt::RightToLeft, QRectF(20, 10, 120, 30), true},
        {arabic, unhinted("Amiri", 18), Qt::RightToLeft, QRectF(13, 7, 151, 41), true},
        {latin, unhinted("Amiri", own), Qt::LeftToRight, QRectF(5, 5, 150, 20), true},
        {latin, unhinted("Amiri", own), Qt::RightToLeft, QRectF(5, 5, 150, 20), true},
        // Wider than its box: cut at the box, or running past it.
        {arabic, unhinted("Amiri", own + 6), Qt::RightToLeft, QRectF(60, 10, 40, 30), true},
        {arabic, unhinted("Amiri", own + 6), Qt::RightToLeft, QRectF(60, 10, 40, 30), false},
        {arabic, unhinted("Amiri", own), Qt::RightToLeft, QRectF(70, 10, 30, 30), true},
    };
    const std::vector<Qt::Alignment> alignments{Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom,
                                                Qt::AlignCenter, Qt::AlignHCenter | Qt::AlignTop,
                                                Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter};
    for (const qreal ratio : {1.0, 1.5, 2.0})
        for (const Case& c : cases)
            for (const Qt::Alignment alignment : alignments) {
                QImage expected = canvas(ratio), drawn = canvas(ratio);
                {
                    QPainter painter(&expected);
                    painter.setLayoutDirection(c.direction);
                    painter.setFont(c.font);
                    painter.setPen(QColor(0, 0, 80));
                    painter.drawText(c.box, int(alignment) | Qt::TextSingleLine | (c.clip ? 0 : Qt::TextDontClip), c.text);
                }
                {
                    QPainter painter(&drawn);
                    painter.setLayoutDirection(c.direction);
                    painter.setPen(QColor(0, 0, 80));
                    shapedCaption(c.text, c.font, c.direction, &drawn)
                        ->drawIn(painter, c.box, visualAlignment(c.direction, alignment), c.clip);
                }
                std::ostringstream what;
                what << c.text.toStdString() << " at " << c.font.pixelSize() << " px, direction " << int(c.direction)
                     << ", ratio " << ratio << ", alignment " << int(alignment) << ", box " << c.box.width()
                     << (c.clip ? ", clipped" : "");
                if (c.font.pixelSize() == own) {
                    EXPECT_EQ(differing(drawn, expected), 0) << what.str();
                    continue;
                }
                const Ink want = inkOf(expected), got = inkOf(drawn);
                EXPECT_LE(std::abs(got.box.left() - want.box.left()), 1) << what.str();
                EXPECT_LE(std::abs(got.box.right() - want.box.right()), 1) << what.str();
                EXPECT_LE(std::abs(got.box.top() - want.box.top()), 1) << what.str();
                EXPECT_LE(std::abs(got.box.bottom() - want.box.bottom()), 1) << what.str();
                EXPECT_NEAR(got.mass, want.mass, 0.04 * want.mass) << what.str();
            }
}

TEST(ShapedCaption, MeasuresAsItDraws)
{
    const QString text = QStringLiteral("بسم الله الرحمن الرحيم");
    for (const qreal ratio : {1.0, 1.5})
        for (const int pixels : {9, 11, 18}) {
            const QFont font = unhinted("Amiri", pixels);
            QImage image = canvas(ratio);
            image.fill(Qt::transparent);
            const QFontMetricsF metrics(font, &image);
            const auto shaped = shapedCaption(text, font, Qt::RightToLeft, &image);
            // As the font's own metrics at that size, to the rounding of its scaled glyphs.
            EXPECT_NEAR(shaped->advance(), metrics.horizontalAdvance(text), 0.01 * shaped->advance()) << pixels;
            EXPECT_NEAR(shaped->height(), metrics.ascent() + metrics.descent(), 0.5) << pixels;
            EXPECT_NEAR(shaped->ascent(), metrics.ascent(), 0.5) << pixels;

            // The outline box holds the pixels drawn, bar the pixel each edge touches, and is
            // not much more: its control points can reach a little past the ink.
            const QPointF at(10, 10);
            {
                QPainter painter(&image);
                painter.setPen(Qt::black);
                shaped->draw(painter, at);
            }
            int left = image.width(), top = image.height(), right = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) != 0) {
                        left = std::min(left, x), right = std::max(right, x + 1);
                        top = std::min(top, y), bottom = std::max(bottom, y + 1);
                    }
            const QRectF ink = shaped->ink().translated(at);
            const QRectF inked(left / ratio, top / ratio, (right - left) / ratio, (bottom - top) / ratio);
            const QRectF onePixel(-1 / ratio, -1 / ratio, 2 / ratio, 2 / ratio);
            EXPECT_TRUE(ink.adjusted(onePixel.left(), onePixel.top(), onePixel.right(), onePixel.bottom()).contains(inked))
                << pixels << " at " << ratio;
            EXPECT_TRUE(inked.adjusted(-3, -3, 3, 3).contains(ink)) << pixels << " at " << ratio;

            // Asked again, the same shaping.
            EXPECT_EQ(shapedCaption(text, font, Qt::RightToLeft, &image), shaped);
        }
}
