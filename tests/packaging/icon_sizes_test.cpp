// The icon on its square canvases and in the Windows .ico.

#include "packaging/icons/ico_file.h"
#include "packaging/icons/icon_canvas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <set>

namespace {

const QList<int> kSizes = {ZAHLAWIYA_ICON_SIZES};

// A 100 x 150 picture like the real icon: opaque everywhere, with a different colour in
// each corner so a flipped, shifted or stretched copy shows.
QImage sourceIcon()
{
    QImage image(100, 150, QImage::Format_RGB888);
    image.fill(QColor(0x1f, 0x2a, 0x5c));
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 20, Qt::red);
    painter.fillRect(80, 0, 20, 20, Qt::green);
    painter.fillRect(0, 130, 20, 20, Qt::blue);
    painter.fillRect(80, 130, 20, 20, Qt::yellow);
    return image;
}

QRect opaqueBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The canvas is square, the picture centred on it at 2:3, its long side (the height)
// spanning the square at every size, larger or smaller than the picture.
void expectSquareCentredUnstretched(const QImage& canvas, int size)
{
    ASSERT_EQ(canvas.size(), QSize(size, size));
    EXPECT_TRUE(canvas.hasAlphaChannel());

    const QRect bounds = opaqueBounds(canvas);
    EXPECT_NEAR(bounds.height(), size, 1.0) << "the long side does not span the square";
    EXPECT_NEAR(bounds.width(), size * 100.0 / 150.0, 1.0);
    EXPECT_LE(std::abs(bounds.left() - (size - 1 - bounds.right())), 1) << "not centred across";
    EXPECT_LE(std::abs(bounds.top() - (size - 1 - bounds.bottom())), 1) << "not centred down";
    // Everything outside the picture stays clear.
    EXPECT_EQ(qAlpha(canvas.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(canvas.pixel(size - 1, size - 1)), 0);
}

void expectCornersFollowSource(const QImage& canvas)
{
    const QRect b = opaqueBounds(canvas);
    EXPECT_EQ(QColor(canvas.pixel(b.left(), b.top())).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(QColor(canvas.pixel(b.right(), b.top())).rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(QColor(canvas.pixel(b.left(), b.bottom())).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(QColor(canvas.pixel(b.right(), b.bottom())).rgb(), QColor(Qt::yellow).rgb());
}

TEST(SquareIcon, EverySizeIsSquareCentredAndUnstretched)
{
    const QImage source = sourceIcon();
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage canvas = squareIcon(source, size);
        expectSquareCentredUnstretched(canvas, size);
        if (size >= 32)
            expectCornersFollowSource(canvas);
    }
}

TEST(SquareIcon, APictureWhoseLongSideIsTheSquaresIsCopiedPixelForPixel)
{
    const QImage source = sourceIcon();
    const QImage canvas = squareIcon(source, 150);
    const QRect b = opaqueBounds(canvas);
    ASSERT_EQ(b, QRect(25, 0, 100, 150));
    EXPECT_EQ(canvas.copy(b).convertToFormat(QImage::Format_RGB32),
              source.convertToFormat(QImage::Format_RGB32));
}

TEST(SquareIcon, ScalingDownIsSmooth)
{
    // One-pixel black and white columns: a smooth reduction blends them into greys, a
    // nearest-pixel one keeps only black and white.
    QImage stripes(100, 150, QImage::Format_RGB888);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 150; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));

    const QImage canvas = squareIcon(stripes, 48);
    const QRect b = opaqueBounds(canvas);
    const int grey = qGray(canvas.pixel(b.center()));
    EXPECT_GT(grey, 60);
    EXPECT_LT(grey, 195);
}

struct IcoEntry {
    int width;
    int height;
    QByteArray data;
};

// The directory of an .ico, read the way Windows reads it.
std::vector<IcoEntry> icoEntries(const QByteArray& ico)
{
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.constData() + at); };
    std::vector<IcoEntry> entries;
    if (ico.size() < 6 || u16(0) != 0 || u16(2) != 1)
        return entries;
    for (int i = 0; i < u16(4); ++i) {
        const qsizetype at = 6 + 16 * i;
        const quint32 size = u32(at + 8);
        const quint32 offset = u32(at + 12);
        if (at + 16 > ico.size() || offset + qsizetype(size) > ico.size())
            return {};
        const auto dimension = [](quint8 byte) { return byte == 0 ? 256 : int(byte); };
        entries.push_back({dimension(quint8(ico[at])), dimension(quint8(ico[at + 1])),
                           ico.mid(offset, size)});
    }
    return entries;
}

TEST(IcoFile, HoldsEverySizeAsWindowsAndQtReadIt)
{
    QList<QImage> icons;
    for (int size : kSizes)
        icons.append(squareIcon(sourceIcon(), size));
    const QByteArray ico = icoFile(icons);

    const std::vector<IcoEntry> entries = icoEntries(ico);
    ASSERT_EQ(entries.size(), size_t(kSizes.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(kSizes[i]);
        EXPECT_EQ(entries[i].width, kSizes[i]);
        EXPECT_EQ(entries[i].height, kSizes[i]);
        const bool png = entries[i].data.startsWith("\x89PNG");
        EXPECT_EQ(png, kSizes[i] == 256) << "PNG for 256, bitmaps below";
        if (!png) {
            // Windows takes the height of both halves (colours and AND mask) from the
            // header; Qt's reader below does not mind, so it is checked here.
            const QByteArray& bmp = entries[i].data;
            const int size = kSizes[i];
            const int maskStride = ((size + 31) / 32) * 4;
            ASSERT_GE(bmp.size(), 40);
            EXPECT_EQ(qFromLittleEndian<quint32>(bmp.constData()), 40u);
            EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 4), size);
            EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 8), 2 * size);
            EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 14), 32);
            EXPECT_EQ(bmp.size(), 40 + size * size * 4 + maskStride * size);
        }
    }

    // An independent reader gives back every picture unchanged.
    QBuffer buffer;
    buffer.setData(ico);
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), kSizes.size());
    std::set<int> seen;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
        const int index = int(kSizes.indexOf(read.width()));
        ASSERT_GE(index, 0);
        seen.insert(read.width());
        EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), icons[index]) << read.width();
    }
    EXPECT_EQ(seen.size(), size_t(kSizes.size()));
}

// What the build rendered from assets/icon.bmp.
TEST(RenderedIcons, EveryHicolorSizeAndTheIcoAreThere)
{
    if (!QFileInfo::exists(ZAHLAWIYA_ICO_FILE))
        GTEST_SKIP() << "the icon was not rendered in this build";
    for (int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage png(QStringLiteral(ZAHLAWIYA_HICOLOR_DIR "/%1x%1/apps/org.example.zahlawiya.png").arg(size));
        ASSERT_FALSE(png.isNull());
        expectSquareCentredUnstretched(png, size);
    }
    QFile ico(ZAHLAWIYA_ICO_FILE);
    ASSERT_TRUE(ico.open(QIODevice::ReadOnly));
    EXPECT_EQ(icoEntries(ico.readAll()).size(), size_t(kSizes.size()));
    // Every frame as an icon view reads it, the 256 one included.
    QImageReader reader(ZAHLAWIYA_ICO_FILE, "ico");
    ASSERT_EQ(reader.imageCount(), kSizes.size());
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage frame = reader.read();
        SCOPED_TRACE(frame.width());
        ASSERT_FALSE(frame.isNull());
        expectSquareCentredUnstretched(frame.convertToFormat(QImage::Format_ARGB32), frame.width());
    }
}

} // namespace
