// The real stored skin through the Qt face: button captions drawn in their state's
// colour, and `skintool render` as users run it.
#include "stored_skin_bytes.h"

#include "skinctl/qt/draw/button_painting.h"
#include "skinctl/qt/draw/preview_rendering.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace skinctl::qt::draw;

// Draws one caption in three states on equal transparent canvases with the same font and box, so
// differences between the images can come from the state alone.
TEST(StoredSkin, ButtonCaptionsInTheirStateColours)
{
    const skinctl::SkinModel model = storedSkin();
    const skinctl::compose::PreparedSkin skin(model);
    const skinctl::compose::ButtonFaces faces(skin);
    auto button = [&](skinctl::compose::ButtonState state) {
        QImage image(90, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QFont font(QStringLiteral("Amiri"));
        font.setPixelSize(20);
        font.setBold(true);
        painter.setLayoutDirection(Qt::RightToLeft);
        paintButton(painter, skin, faces, image.rect(), QStringLiteral("جمع"), font, state);
        return image;
    };
    const QImage normal = button({}), focused = button({.focused = true}), hovered = button({.hovered = true});
    EXPECT_NE(focused, normal);
    EXPECT_NE(hovered, normal);
    EXPECT_NE(hovered, focused);
    // The match is exact, so only pixels the caption's colour covers completely count; antialiased
    // edges are blended and fall out. One solid pixel is enough.
    auto has = [](const QImage& image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(has(normal, qRgb(248, 239, 211)));
    EXPECT_TRUE(has(hovered, qRgb(253, 248, 238)));
    // Hovering must replace the caption's colour, not lay the lighter one over part of it, so no
    // pixel may keep the normal one.
    EXPECT_FALSE(has(hovered, qRgb(248, 239, 211)));
}

// Runs the tool as a separate process for each case: status 0 goes with a written image, 2 with
// arguments it can't use, 1 with files it can't read or write.
TEST(SkintoolRender, WritesThePreviewOrSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString skinFile = dir.filePath("Skin1.skin"), png = dir.filePath("preview.png");
    {
        QFile file(skinFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const auto bytes = storedSkinBytes();
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. This
    // gives a file that exists but holds no skin, unlike missing.skin, which is never created.
    QFile(dir.filePath("broken.skin")).open(QIODevice::WriteOnly);

    struct Case {
        QStringList arguments;
        int status;
        QSize written; // empty: no image is written
    };
    const Case cases[] = {
        {{skinFile, png}, 0, QSize(198, 157)},
        {{skinFile, png, "--size", "337x416"}, 0, QSize(337, 416)},
        {{"--size", "40x30", skinFile, png}, 0, QSize(40, 30)},
        {{skinFile, png, "--size", "0x10"}, 2, {}},
        {{skinFile, png, "--size", "wide"}, 2, {}},
        {{skinFile, png, "--size"}, 2, {}},
        {{skinFile}, 2, {}},
        {{dir.filePath("broken.skin"), png}, 1, {}},
        {{dir.filePath("missing.skin"), png}, 1, {}},
        {{skinFile, dir.filePath("no/such/folder/out.png")}, 1, {}},
    };
    for (const Case& c : cases) {
        // The cases share this path, so an image left by an earlier success would otherwise hide a
        // failure to write, or break the check that nothing was written.
        QFile::remove(png);
        QProcess process;
        process.start(SKINTOOL_PATH, QStringList{"render"} + c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString why = c.arguments.join(' ') + ": " + QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.status) << why.toStdString();
        if (c.written.isEmpty()) {
            EXPECT_FALSE(QFile::exists(png)) << why.toStdString();
            continue;
        }
        const QImage image(png);
        EXPECT_EQ(image.size(), c.written) << why.toStdString();
        // Only the default size has a counterpart drawn in this process. The loaded PNG is
        // converted first because QImage equality also depends on the pixel format.
        if (c.written == QSize(198, 157))
            EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), renderPreview(storedSkin()));
    }
}
