// The real stored skin drawn: its preview against the rectangles of b-studio.bmp, its
// states, and `skintool render` as users run it.
#include "pixel_compare.h"
#include "stored_skin_bytes.h"

#include "skinctl/draw/preview.h"
#include "skinctl/draw/push_button.h"
#include "skinctl/draw/toggle.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace skinctl::draw;

namespace {

// Pieces drawn 1:1 with blend mode 0 in the 198 x 157 preview.
const SheetPiece pieces[] = {
    {"close button (1)", QRect(182, 7, 11, 11), {347, 8}},
    {"maximize place (4)", QRect(170, 7, 11, 11), {332, 8}},
    {"minimize button (5)", QRect(158, 7, 11, 11), {316, 8}},
    {"top-left corner and capsule start", QRect(0, 0, 9, 26), {0, 0}},
    {"bottom-left corner", QRect(0, 133, 3, 24), {0, 231}},
    {"bottom border start", QRect(3, 136, 11, 21), {3, 234}},
    {"bottom-right corner", QRect(195, 139, 3, 18), {366, 237}},
    {"caption bar start", QRect(47, 0, 14, 6), {100, 0}},
};

// Allows each channel, alpha included, to be off by one, because the painter and the expected
// blend may round differently: 127 against 128 passes, 126 against 128 does not.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1
           && std::abs(qBlue(a) - qBlue(b)) <= 1 && std::abs(qAlpha(a) - qAlpha(b)) <= 1;
}

struct StoredSkin : ::testing::Test {
    skinctl::SkinModel model = storedSkin();
    PreparedSkin skin{model};
    // Stays null if the stored skin has no such image, so a test must check it before reading
    // pixels. It points to an image obtained from skin and must not be used after it.
    const QImage* sheet = skin.image(u"b-studio.bmp");
};

} // namespace

TEST_F(StoredSkin, PreviewPiecesComeFromTheirSheetRectangles)
{
    // Ends the test before the dereferences below, which would crash on a missing sheet.
    ASSERT_NE(sheet, nullptr);
    const QImage preview = renderPreview(skin);
    ASSERT_EQ(preview.size(), QSize(198, 157));
    for (const SheetPiece& p : pieces) EXPECT_EQ(mismatches(preview, p.inWindow, *sheet, p.inSheet), 0) << p.what;
    // The orb (blend mode 1) goes over the capsule copied beneath it from the same place.
    for (int y = 7; y < 19; ++y)
        for (int x = 9; x < 21; ++x)
            ASSERT_TRUE(near(preview.pixel(x, y), over(sheet->pixel(x, y), sheet->pixel(x, y)))) << x << "," << y;
}

TEST_F(StoredSkin, OpaqueAtBothRatiosButForTheCurvedCorner)
{
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage preview = renderPreview(skin, QSize(337, 416), ratio);
        // The exempt square is 8 logical pixels wide, so 8 device pixels at ratio 1 and 16 at
        // ratio 2.
        const int corner = int(8 * ratio);
        // A pixel is exempt only when both x and y lie inside the square. Counting, instead of
        // stopping at the first gap, makes a failure report how many pixels are affected.
        int seeThrough = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                seeThrough += (x >= corner || y >= corner) && qAlpha(preview.pixel(x, y)) != 255;
        EXPECT_EQ(seeThrough, 0) << "ratio " << ratio;
        EXPECT_EQ(qAlpha(preview.pixel(0, 0)), 0) << "ratio " << ratio;
    }
}

TEST_F(StoredSkin, DisabledCheckBoxAndButtonCaptions)
{
    const skinctl::Element& check = *skin.element(u"Check Box");
    auto toggle = [&](ToggleState state) {
        QImage image(80, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintToggle(painter, skin, check, image.rect(), QStringLiteral("CheckBox"), QFont(), state);
        return image;
    };
    // Whole images are compared, so the caption has to match as well as the indicator.
    EXPECT_EQ(toggle(ToggleState::Disabled), toggle(ToggleState::GreyedNormal));
    EXPECT_NE(toggle(ToggleState::Disabled), toggle(ToggleState::Normal));

    auto button = [&](ButtonState state) {
        QImage image(90, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QFont font(QStringLiteral("Amiri"));
        font.setPixelSize(20);
        font.setBold(true);
        painter.setLayoutDirection(Qt::RightToLeft);
        paintButton(painter, skin, image.rect(), QStringLiteral("جمع"), font, state);
        return image;
    };
    // The three are compared pairwise below, so focus and hover must differ from each other and
    // not just from the normal look.
    const QImage normal = button({}), focused = button({.focused = true}), hovered = button({.hovered = true});
    EXPECT_NE(focused, normal);
    EXPECT_NE(hovered, normal);
    EXPECT_NE(hovered, focused);
    // qRgb() sets alpha to 255 and the comparison is exact, so one fully covered caption pixel is
    // enough, while blended glyph edges never match.
    auto has = [](const QImage& image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(has(normal, qRgb(248, 239, 211)));
    EXPECT_TRUE(has(hovered, qRgb(253, 248, 238)));
    EXPECT_FALSE(has(hovered, qRgb(248, 239, 211)));
}

// Starts the built tool as its own process for each case and checks the exit status and the image
// left behind. The cases expect 0 for success, 2 for arguments that cannot be used, and 1 when a
// skin cannot be loaded or the output cannot be written.
TEST(SkintoolRender, WritesThePreviewOrSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString skinFile = dir.filePath("Skin1.skin"), png = dir.filePath("preview.png");
    {
        // The surrounding block closes the file here, which flushes the bytes to disk before
        // another process reads them.
        QFile file(skinFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const auto bytes = storedSkinBytes();
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    // Creates an empty file, so this case tests a skin that exists but holds no data, as opposed
    // to missing.skin, which is never created.
    QFile(dir.filePath("broken.skin")).open(QIODevice::WriteOnly);

    struct Case {
        QStringList arguments;
        int status;
        QSize written; // empty: no image is written
    };
    // The option may stand before or after the two paths. A zero width, a value that is no size, a
    // missing value and a missing output path are all usage errors.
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
        // The cases share one output path. Without this, a file from an earlier case would fail
        // the check that nothing was written, or hide that a successful run wrote nothing.
        QFile::remove(png);
        QProcess process;
        process.start(SKINTOOL_PATH, QStringList{"render"} + c.arguments);
        // Waits up to a minute and gives up on the whole test if the tool has not finished, since
        // there would be no exit code to judge.
        ASSERT_TRUE(process.waitForFinished(60000));
        // Reading standard error empties it, so the text is stored once for use in several
        // messages.
        const QString why = c.arguments.join(' ') + ": " + QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.status) << why.toStdString();
        if (c.written.isEmpty()) {
            EXPECT_FALSE(QFile::exists(png)) << why.toStdString();
            continue;
        }
        const QImage image(png);
        // An image that is missing or cannot be read loads as null with an empty size, so it fails
        // here as well.
        EXPECT_EQ(image.size(), c.written) << why.toStdString();
        // Only the default size is compared with a preview rendered in this process. The
        // conversion is needed because images of different formats do not compare equal, and a
        // loaded PNG is not premultiplied.
        if (c.written == QSize(198, 157))
            EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), renderPreview(storedSkin()));
    }
}
