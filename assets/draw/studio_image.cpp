// "b-studio.bmp": a whole skinned window from which the skin cuts its frame, title bar,
// menus, buttons and panels. Parts that the skin stretches are uniform along the
// direction they stretch in; the background repeats every 3 pixels so its 9 x 9 patch
// tiles without seams.
#include "assets/draw/canvas.h"
#include "assets/draw/caption_text.h"
#include "assets/draw/palette.h"
#include "assets/draw/skin_images.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace {

constexpr int imageWidth = 369, imageHeight = 255;
constexpr int captionBottom = 27; // the caption bar's height
constexpr int menuTop = 29, menuBottom = 54;

QColor backgroundColumn(int x) { return x % 3 == 2 ? palette::lavenderStripe : palette::lavenderLight; }

// Pinstripes above and below a plain band at rows 7 to 19, where the title text and the
// title-bar buttons sit.
QColor captionRow(int y)
{
    if (y == 0)
        return palette::navyInk; // the frame's top edge
    if (y >= 7 && y <= 19)
        return palette::captionWhite;
    return y % 2 ? palette::captionWhite : palette::captionStripe;
}

void drawBackground(QImage& image)
{
    for (int y = 0; y < imageHeight; ++y)
        for (int x = 0; x < imageWidth; ++x)
            image.setPixelColor(x, y, backgroundColumn(x));
}

void drawCaptionArea(QPainter& p)
{
    for (int y = 0; y < captionBottom; ++y)
        p.fillRect(QRect(0, y, imageWidth, 1), captionRow(y));
    p.fillRect(QRect(0, 27, imageWidth, 1), palette::navyInk);
    p.fillRect(QRect(0, 28, imageWidth, 1), palette::navy);
}

// The navy capsule at the left of the title, solid up to x 99 and gone by x 113
// into the caption (within the parts the top frame and the caption bar keep unstretched); a pale-yellow orb sits
// in its rounded left end.
void drawTitleCapsule(QPainter& p)
{
    p.fillRect(QRect(0, 0, 15, captionBottom), palette::navyDeep); // behind its left end
    QImage layer = blankCanvas(imageWidth, captionBottom);
    {
        SmoothPainter lp(&layer);
        const QRectF capsule(2, 0.5, 111, 26.5);
        lp.setPen(QPen(palette::navyInk, 1));
        lp.setBrush(palette::navyShade(0, 26));
        lp.drawRoundedRect(capsule, 13.25, 13.25);

        QLinearGradient gloss(0, 1, 0, 13);
        gloss.setColorAt(0, QColor(255, 255, 255, 90));
        gloss.setColorAt(1, QColor(255, 255, 255, 10));
        lp.setPen(Qt::NoPen);
        lp.setBrush(gloss);
        lp.drawRoundedRect(QRectF(8, 1.5, 103, 11), 5.5, 5.5);

        QLinearGradient fade(99, 0, 113, 0);
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.fillRect(QRectF(99, 0, imageWidth - 99, captionBottom), fade);
    }
    p.drawImage(0, 0, layer);

    const QRectF orb(9, 7, 12, 12);
    QRadialGradient light(QPointF(13.2, 10.8), 8.5, QPointF(12.6, 10.2));
    light.setColorAt(0, palette::paleYellowLight);
    light.setColorAt(0.45, palette::paleYellow);
    light.setColorAt(1, QColor(0xd9, 0xb8, 0x4a));
    p.setPen(QPen(QColor(0x6b, 0x55, 0x10, 160), 0.8));
    p.setBrush(light);
    p.drawEllipse(orb.adjusted(0.4, 0.4, -0.4, -0.4));
}

enum class TitleGlyph { lowDash, middleDash, plus };

// An 11 x 11 round button. The skin draws it one row higher than it sits here, so its
// square background repeats the caption rows one row up and meets the caption unseen.
// Glyphs are 1-pixel lines through the middle pixel, crisp at 1x.
void drawTitleButton(QPainter& p, int x, int y, TitleGlyph glyph)
{
    for (int row = 0; row < 11; ++row)
        p.fillRect(QRect(x, y + row, 11, 1), captionRow(y + row - 1));
    const QRectF disc(x + 0.5, y + 0.5, 10, 10);
    p.setPen(QPen(palette::navyInk, 1));
    p.setBrush(palette::navyShade(y, y + 11));
    p.drawEllipse(disc);

    const int left = x + 3, middle = x + 5, right = x + 7;
    const int top = y + 3, centre = y + 5, low = y + 7;
    const QColor ink = palette::paleYellow;
    switch (glyph) {
    case TitleGlyph::lowDash:
        p.fillRect(QRect(QPoint(left, low), QPoint(right, low)), ink);
        break;
    case TitleGlyph::middleDash:
        p.fillRect(QRect(QPoint(left, centre), QPoint(right, centre)), ink);
        break;
    case TitleGlyph::plus:
        p.fillRect(QRect(QPoint(left, centre), QPoint(right, centre)), ink);
        p.fillRect(QRect(QPoint(middle, top), QPoint(middle, low)), ink);
        break;
    }
}

// Navy menu bar with pale-yellow items; its highlighted item is the flat lavender box.
void drawMenuBar(QPainter& p)
{
    p.fillRect(QRect(0, menuTop, imageWidth, menuBottom - menuTop), palette::navy);
    p.fillRect(QRect(0, menuTop, imageWidth, 1), palette::navyBright);
    p.fillRect(QRect(0, menuBottom - 1, imageWidth, 1), palette::navyInk);

    const QRectF itemRow(0, menuTop, 0, 21);
    const std::array<std::pair<qreal, const char*>, 4> items{
        {{12, "File"}, {48, "Edit"}, {86, "View"}, {262, "Help"}}};
    for (const auto& [x, name] : items)
        drawCaption(p, itemRow.adjusted(x, 0, x + 40, 0), QString::fromLatin1(name), 11,
                    palette::menuText, Qt::AlignLeft | Qt::AlignVCenter);

    const QRect box(145, 31, 38, 17);
    p.fillRect(box, palette::lavenderEdge);
    p.fillRect(box.adjusted(1, 1, -1, -1), palette::lavender);
}

// Navy popup hanging under "File": a body with lavender side rules, three items.
void drawPopupMenu(QPainter& p)
{
    // The body continues the bar's navy, as a dropped menu does; it stays plain above
    // the first item, where the skin cuts its popup and MDI client pictures.
    p.fillRect(QRect(3, 50, 117, 68), palette::navyDeep);
    p.fillRect(QRect(7, 50, 109, 66), palette::navy);
    p.fillRect(QRect(8, 50, 1, 66), palette::lavenderEdge);
    p.fillRect(QRect(114, 50, 1, 66), palette::lavenderEdge);
    p.fillRect(QRect(8, 115, 107, 1), palette::lavenderEdge);

    p.fillRect(QRect(11, 82, 101, 14), palette::selection);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    drawCaption(p, QRectF(16, 66, 90, 14), QStringLiteral("Open"), 11, palette::popupText, left);
    drawCaption(p, QRectF(16, 82, 90, 14), QStringLiteral("Save"), 11, Qt::white, left);
    drawCaption(p, QRectF(16, 98, 90, 14), QStringLiteral("Print"), 11, QColor(128, 128, 128), left);
}

// A 66 x 30 navy pill; the corners stay within its fixed edges (7, 7, 8, 6), and the
// middle is plain vertical shading, so it stretches to any push button.
void drawPill(QPainter& p, int x, int y, const QString& caption)
{
    const QRectF pill(x + 0.5, y + 0.5, 65, 29);
    p.setPen(QPen(palette::navyInk, 1));
    p.setBrush(palette::navyShade(y, y + 30));
    p.drawRoundedRect(pill, 5.5, 5.5);

    QLinearGradient gloss(0, y + 1.5, 0, y + 14);
    gloss.setColorAt(0, QColor(255, 255, 255, 85));
    gloss.setColorAt(1, QColor(255, 255, 255, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(x + 2, y + 1.5, 62, 12.5), 4.5, 4.5);

    if (!caption.isEmpty())
        drawCaption(p, QRectF(x, y, 66, 30), caption, 12, palette::cream,
                    Qt::AlignHCenter | Qt::AlignVCenter, true);
}

// The lavender panel of tab pages and frames, darker towards the bottom, in a thin
// navy border with a light inner rule; corners stay inside 3-pixel edges.
void drawPanel(QPainter& p)
{
    const QRectF panel(216.5, 61.5, 102, 94);
    QLinearGradient shade(0, 61, 0, 156);
    shade.setColorAt(0, QColor(0xee, 0xee, 0xfb));
    shade.setColorAt(1, QColor(0xb4, 0xb7, 0xe2));
    p.setPen(QPen(palette::navy, 1));
    p.setBrush(shade);
    p.drawRoundedRect(panel, 2, 2);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel.adjusted(1, 1, -1, -1), 1.2, 1.2);
}

void drawBorders(QPainter& p)
{
    // Bottom: navy band, a light rule along its top.
    QLinearGradient shade(0, 234, 0, 255);
    shade.setColorAt(0, palette::navy);
    shade.setColorAt(1, palette::navyDeep);
    p.fillRect(QRect(0, 234, imageWidth, 21), shade);
    p.fillRect(QRect(0, 234, imageWidth, 1), palette::navyInk);
    p.fillRect(QRect(0, 235, imageWidth, 1), palette::navyBright);
    p.fillRect(QRect(0, 254, imageWidth, 1), palette::navyInk);

    // Sides: three columns each, dark outside, lighter inside.
    const QColor left[3] = {palette::navyInk, palette::navy, palette::navyDeep};
    for (int i = 0; i < 3; ++i) {
        p.fillRect(QRect(i, 0, 1, imageHeight), left[i]);
        p.fillRect(QRect(imageWidth - 1 - i, 0, 1, imageHeight), left[i]);
    }
}

// The curved top-left corner: 30 pixels cleared, outlined by the first opaque pixels.
void cutCorner(QImage& image)
{
    constexpr int cleared[8] = {8, 6, 5, 4, 3, 2, 1, 1}; // per row; the same per column
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < cleared[y]; ++x)
            image.setPixelColor(x, y, Qt::transparent);
        if (cleared[y] < 8)
            image.setPixelColor(cleared[y], y, palette::navyInk);
        if (cleared[y] < 8)
            image.setPixelColor(y, cleared[y], palette::navyInk);
    }
}

} // namespace

QImage drawStudio()
{
    QImage image = blankCanvas(imageWidth, imageHeight);
    drawBackground(image);
    {
        SmoothPainter p(&image);
        drawCaptionArea(p);
        drawTitleCapsule(p);
        drawTitleButton(p, 316, 8, TitleGlyph::lowDash);
        drawTitleButton(p, 332, 8, TitleGlyph::middleDash);
        drawTitleButton(p, 347, 8, TitleGlyph::plus);
        drawMenuBar(p);
        drawPopupMenu(p);
        drawPill(p, 36, 142, QStringLiteral("Button"));
        drawPill(p, 36, 185, QString());
        drawPanel(p);
        drawBorders(p);
    }
    cutCorner(image);
    return image;
}
