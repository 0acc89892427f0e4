// Form1 wearing the stored skin: frameless and skinned before it first shows, its frame
// drawn from the sheet's rectangles, and the controls' looks following their state.
#include "pixel_compare.h"
#include "skinned_form1.h"
#include "stored_skin_bytes.h"

#include "skinctl/compose/prepared_skin.h"
#include "skinctl/qt/draw/buffer_image.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

int count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

TEST_F(SkinnedForm1, IsFramelessAndSizedBeforeItFirstShows)
{
    ASSERT_TRUE(buildAndLoad());
    ASSERT_NE(skinned(), nullptr);
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    // No native window yet, so no frame of the window manager's can ever have shown.
    EXPECT_FALSE(window()->testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(window()->size(), QSize(337, 416));
    EXPECT_EQ(window()->minimumSize(), window()->maximumSize());
    EXPECT_EQ(platform::qt::clientArea(*form)->geometry(), QRect(3, 29, 331, 366));

    showActive();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint offBy = window()->frameGeometry().center() - centre;
    EXPECT_LE(offBy.manhattanLength(), 2) << offBy.x() << "," << offBy.y();
}

TEST_F(SkinnedForm1, FramePiecesComeFromTheirSheetRectangles)
{
    ASSERT_TRUE(buildAndLoad());
    showActive();
    const skinctl::SkinModel model = storedSkin();
    const skinctl::compose::PreparedSkin prepared(model);
    const skinctl::compose::PixelBuffer* sheetPixels = prepared.image(u"b-studio.bmp");
    ASSERT_NE(sheetPixels, nullptr);
    const QImage sheetImage = skinctl::qt::draw::imageOf(*sheetPixels);
    const QImage* sheet = &sheetImage;
    const QImage image = grabbed(window());
    ASSERT_EQ(image.size(), QSize(337, 416));

    // Copied 1:1 (blend mode 0) in a 337 x 416 window; the buttons keep their distance from
    // the right edge.
    const SheetPiece pieces[] = {
        {"close button (1)", QRect(321, 7, 11, 11), {347, 8}},
        {"minimize button (5)", QRect(297, 7, 11, 11), {316, 8}},
        {"top-left corner below its curve", QRect(0, 8, 9, 18), {0, 8}},
        {"capsule start", QRect(8, 0, 22, 7), {8, 0}},
        {"bottom-left corner", QRect(0, 392, 3, 24), {0, 231}},
        {"bottom border start", QRect(3, 395, 11, 21), {3, 234}},
        {"bottom-right corner", QRect(334, 398, 3, 18), {366, 237}},
        {"caption bar start", QRect(47, 0, 14, 6), {100, 0}},
    };
    for (const SheetPiece& p : pieces)
        EXPECT_EQ(mismatches(image, p.inWindow, *sheet, p.inSheet), 0) << p.what;
    // The window cannot grow: the maximize place (4) shows its sheet piece (332, 8) as the
    // compositor greys what is unavailable, differing from the sheet wherever it has colour.
    const skinctl::compose::FrameState state = skinned()->frameState();
    ASSERT_EQ(state.unavailable, std::vector<std::int32_t>{4});
    const skinctl::compose::PixelBuffer& composed
        = skinned()->frame().compose({{337, 416}, {}, state, u"", {}}).composition->pixels;
    EXPECT_GT(mismatches(image, QRect(309, 7, 11, 11), *sheet, {332, 8}), 0);
    for (int y = 7; y < 18; ++y)
        for (int x = 309; x < 320; ++x)
            ASSERT_EQ(image.pixel(x, y) | 0xff000000u, QRgb(composed.at(x, y)) | 0xff000000u) << x << "," << y;

    // The orb (blend mode 1) over the capsule, which is copied beneath it from the same place.
    for (int y = 7; y < 19; ++y)
        for (int x = 9; x < 21; ++x) {
            const QRgb want = over(sheet->pixel(x, y), sheet->pixel(x, y));
            const QRgb got = image.pixel(x, y);
            ASSERT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want))
                          + std::abs(qBlue(got) - qBlue(want)),
                      3)
                << x << "," << y;
        }
}

TEST_F(SkinnedForm1, OpaqueWithoutSeamsAtBothPixelRatios)
{
    ASSERT_TRUE(buildAndLoad());
    showActive();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image(window()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        window()->render(&image);
        const int corner = int(8 * ratio);
        int seeThrough = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seeThrough += (x >= corner || y >= corner) && qAlpha(image.pixel(x, y)) != 255;
        EXPECT_EQ(seeThrough, 0) << "ratio " << ratio;
    }
}

TEST_F(SkinnedForm1, PushButtonCaptionsFollowFocusAndPointer)
{
    ASSERT_TRUE(buildAndLoad());
    showActive();
    auto* add = qobject_cast<QPushButton*>(platform::qt::control(*form, QStringLiteral("Command1")));
    auto* subtract = qobject_cast<QPushButton*>(platform::qt::control(*form, QStringLiteral("Command2")));
    ASSERT_TRUE(add && subtract);
    ASSERT_TRUE(add->hasFocus());

    const QRgb normalCaption = qRgb(248, 239, 211), highlightedCaption = qRgb(253, 248, 238);
    const QRgb halo = qRgb(0, 0, 80);
    const QImage plain = grabbed(subtract);
    const QImage focused = grabbed(add);
    EXPECT_GT(count(plain, normalCaption), 0);
    EXPECT_EQ(count(plain, highlightedCaption), 0);
    subtract->setFocus();
    const QImage unfocused = grabbed(add);
    // The focused look keeps the normal caption colour and adds a shadow and a dotted ring.
    EXPECT_GT(count(focused, normalCaption), 0);
    EXPECT_GT(differing(focused, unfocused), 40) << "focus does not show";
    add->setFocus();

    QTest::mouseMove(subtract, subtract->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return subtract->underMouse(); }));
    const QImage hovered = grabbed(subtract);
    EXPECT_GT(count(hovered, highlightedCaption), 0);
    EXPECT_EQ(count(hovered, normalCaption), 0);
    EXPECT_GT(count(hovered, halo), count(plain, halo)) << "no halo under the pointer";

    // Held down: the skin has no pressed picture, so the look must still change.
    QTest::mousePress(subtract, Qt::LeftButton, {}, subtract->rect().center());
    EXPECT_NE(grabbed(subtract), hovered);
    QTest::mouseRelease(subtract, Qt::LeftButton, {}, subtract->rect().center());
}

TEST_F(SkinnedForm1, LabelsAndTextBoxesSitOnTheBackground)
{
    ASSERT_TRUE(buildAndLoad());
    showActive();
    const QImage image = grabbed(window());
    const QPoint origin = platform::qt::clientArea(*form)->pos();

    // A label paints no background of its own: its empty corner shows the window's tiles,
    // the same as the client area's pixel one tile (9 px) below the label.
    const QWidget* label = platform::qt::control(*form, QStringLiteral("SkinLabel1"));
    const QPoint corner = origin + label->geometry().bottomLeft();
    EXPECT_EQ(image.pixel(corner), image.pixel(corner + QPoint(0, 9)));
    // Its caption is navy, or antialiased towards it.
    int navyish = 0;
    const QRect box = label->geometry().translated(origin);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            navyish += qBlue(p) > qRed(p) + 60 && qRed(p) < 100;
        }
    EXPECT_GT(navyish, 20);

    // A text box is a white field with a thin navy border along its edges.
    const QRect field = platform::qt::control(*form, QStringLiteral("Text1"))->geometry().translated(origin);
    EXPECT_EQ(image.pixel(field.topLeft() + QPoint(1, 1)), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(field.topLeft()), qRgb(0, 0, 80));
    EXPECT_EQ(image.pixel(field.bottomRight()), qRgb(0, 0, 80));
}
