// The Qt face: the compositor's buffers wrapped without a copy, and its text runs drawn
// with QPainter (colours, effects, right to left, unclipped labels).
#include "skin_fixture.h"
#include "synthetic_skin.h"

#include "skinctl/compose/preview.h"
#include "skinctl/qt/draw/buffer_image.h"
#include "skinctl/qt/draw/button_painting.h"
#include "skinctl/qt/draw/caption.h"
#include "skinctl/qt/draw/label_painting.h"
#include "skinctl/qt/draw/preview_rendering.h"
#include "skinctl/qt/draw/window_painting.h"

#include <gtest/gtest.h>

using namespace skinctl::qt::draw;
using skinctl::compose::ButtonState;
using skinctl::compose::FrameState;
using skinctl::compose::PreparedSkin;

namespace {

// QImage leaves new pixels uninitialised, so the fill is needed before anything is blended or
// counted.
QImage blank(QSize size, QColor fill = Qt::transparent)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Pixels where `image` is darker than `reference`: where an effect in navy shows.
int darker(const QImage& image, const QImage& reference)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
            // The three channels are summed and must fall by more than 30, so slight rounding or
            // antialiasing differences don't count: against white (765) a pixel must sum below
            // 735. A transparent reference pixel sums to 0, so nothing can count there, and an
            // effect shows only where the reference has colour.
            n += qRed(a) + qGreen(a) + qBlue(a) + 30 < qRed(b) + qGreen(b) + qBlue(b);
        }
    return n;
}

// Compares alpha as well as colour, exactly. Blended glyph edges are left out, which is why
// callers ask for a minimum or for zero and not for an exact total.
int count(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour.rgba();
    return n;
}

// Large and bold, for strokes wide enough to have fully covered pixels; `count` finds no others.
QFont bigFont()
{
    QFont font(QStringLiteral("Amiri"));
    font.setPixelSize(22);
    font.setBold(true);
    return font;
}

// Compared exactly with drawn pixels, so these must equal the colours in the synthetic skin; a
// change there has to be repeated here.
const QColor normalCaption(248, 239, 211), highlightCaption(253, 248, 238), disabledCaption(192, 192, 192),
    navy(0, 0, 80);

// Members are built in the order declared, and each of `skin` and `faces` is made from the one
// before it, so the order must stay. Each test gets a fresh fixture and may change `model` without
// affecting the others.
struct QtFace : ::testing::Test {
    skinctl::SkinModel model = synthetic::skin();
    PreparedSkin skin{model};
    skinctl::compose::ButtonFaces faces{skin};
    // Leaves a two-pixel margin on every side of the 124 by 44 canvas that `button` draws on: 2 +
    // 120 + 2 and 2 + 40 + 2.
    const QRect box{2, 2, 120, 40};

    QImage button(ButtonState state, QColor under = Qt::transparent)
    {
        QImage image = blank({124, 44}, under);
        QPainter painter(&image);
        painter.setLayoutDirection(Qt::RightToLeft);
        paintButton(painter, skin, faces, box, QStringLiteral("جمع"), bigFont(), state);
        return image;
    }
};

} // namespace

TEST_F(QtFace, BuffersAreSeenWithoutACopy)
{
    // The scale is the fraction 3/2, which must come out as a device pixel ratio of 1.5.
    skinctl::compose::PixelBuffer buffer = skinctl::compose::PixelBuffer::sized(30, 20, {3, 2});
    const QImage image = imageOf(buffer);
    // Equal addresses prove the memory is shared, where equal pixels would not. constBits is used
    // because bits() may detach the image into a copy.
    EXPECT_EQ(image.constBits(), buffer.bytes());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 1.5);
    // Painting on it writes the compositor's pixels.
    QImage writable = imageOf(buffer);
    // This is a second wrapper, not a copy of `image`: two QImages sharing one data block would
    // make setPixel detach, and the write would never reach the buffer.
    writable.setPixel(3, 4, qRgba(10, 20, 30, 255));
    EXPECT_EQ(buffer.at(3, 4), qRgba(10, 20, 30, 255));
    const skinctl::compose::PixelBuffer* sheet = skin.image(u"b-studio.bmp");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(imageOf(*sheet).constBits(), sheet->bytes());
}

TEST_F(QtFace, ButtonCaptionColourFollowsTheState)
{
    const QImage normal = button({});
    const QImage focused = button({.focused = true});
    const QImage hovered = button({.hovered = true});
    // Disabled and focused together, to show that being disabled wins over the focus.
    const QImage disabled = button({.enabled = false, .focused = true});

    EXPECT_GT(count(normal, normalCaption), 10);
    EXPECT_EQ(count(normal, highlightCaption), 0);
    EXPECT_EQ(count(normal, navy), 0);
    // Focus keeps the caption colour and adds the shadow effect and a ring.
    EXPECT_NE(focused, normal);
    EXPECT_GT(darker(focused, normal), 20);
    EXPECT_GT(count(hovered, highlightCaption), 10);
    EXPECT_EQ(count(hovered, normalCaption), 0);
    EXPECT_GT(darker(hovered, normal), darker(focused, normal)) << "the halo surrounds the whole caption";
    EXPECT_GT(count(disabled, disabledCaption), 10);
    EXPECT_EQ(count(disabled, normalCaption), 0) << "a disabled button shows no focus ring";
}

// The red canvas marks what the button leaves unpainted: the top row of its box must stay pure
// red.
TEST_F(QtFace, PressedButtonLeavesTheStripItUncoversAlone)
{
    const QImage pressed = button({.pressed = true}, Qt::red);
    for (int x = box.left(); x <= box.right(); ++x) ASSERT_EQ(pressed.pixel(x, box.top()), qRgb(255, 0, 0)) << x;
    // The pressed face is sampled one pixel right and down of the normal one, where the shifted
    // corner lands. An unpainted pixel there would have red at 255 and could not pass as darker.
    const QRgb face = button({}).pixel(box.left(), box.top()), pushed = pressed.pixel(box.left() + 1, box.top() + 1);
    EXPECT_LT(qRed(pushed), qRed(face));
    EXPECT_GT(count(pressed, normalCaption), 10);
}

TEST_F(QtFace, LabelDrawsItsWholeCaptionRightToLeftOnNothing)
{
    QImage image = blank({200, 30});
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::RightToLeft);
    // The box covers columns 150 to 189 of 200, leaving ten columns on its right where stray ink
    // would show and a long run on its left for the overflow.
    const QRect labelBox(150, 0, 40, 30); // narrower than the text
    paintLabel(painter, skin, labelBox, QStringLiteral("بسم الله الرحمن الرحيم"), bigFont());
    painter.end();

    int inkLeftOfBox = 0, inkRightOfBox = 0, opaqueNotNavy = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0) continue;
            inkLeftOfBox += x < labelBox.left();
            inkRightOfBox += x > labelBox.right();
            // Only opaque pixels are held to the exact colour, since partly covered ones lose
            // precision when their premultiplied values are converted back.
            opaqueNotNavy += qAlpha(p) == 255 && p != navy.rgba();
        }
    EXPECT_GT(inkLeftOfBox, 50) << "the caption runs on past the leading-edge box, unclipped";
    EXPECT_EQ(inkRightOfBox, 0) << "right-to-left text starts at the box's right edge";
    EXPECT_EQ(opaqueNotNavy, 0) << "only navy text, no background";
    EXPECT_GT(count(image, navy), 20);
}

TEST_F(QtFace, PreviewDrawsTheCaptionInItsPlaceOnly)
{
    const QImage preview = renderPreview(skin);
    // `pixels` only wraps this composition's buffer, so the composition must stay alive as long as
    // the image is read.
    const skinctl::compose::Composition bare = skinctl::compose::composePreview(skin);
    const QImage pixels = imageOf(bare.pixels);
    const QRect place(69, 6, 81, 13);
    int inside = 0, outside = 0;
    // Only the top 29 rows are compared, over the full width of 198. Each differing pixel goes to
    // one of two counters, by whether it lies in columns 69 to 149 and rows 6 to 18.
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 198; ++x)
            (place.contains(x, y) ? inside : outside) += preview.pixel(x, y) != pixels.pixel(x, y);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    // Twice the default 198 by 157.
    const QImage twice = renderPreview(model, {}, 2);
    EXPECT_EQ(twice.size(), QSize(396, 314));
    EXPECT_DOUBLE_EQ(twice.devicePixelRatio(), 2.0);
}

TEST_F(QtFace, WindowRepaintsFromTheKeptImageUntilSomethingChanges)
{
    const skinctl::Element& form = *skinctl::compose::windowElement(model);
    const skinctl::compose::WindowFrame frame(skin, form);
    // One kept image serves every call and every ratio, so a stale one shows up as a wrong
    // picture, also when the loop moves from one ratio to the next.
    WindowImage kept;
    const QSize size(337, 416);
    auto paint = [&](qreal ratio, FrameState state, const QFont& font) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // Each call paints a new red canvas, so a repaint that skipped any part would leave red
        // and differ from the first.
        image.fill(Qt::red);
        QPainter painter(&image);
        painter.setLayoutDirection(Qt::RightToLeft);
        paintWindow(painter, frame, blendOf(form), kept, size, QStringLiteral("Form Preview"), font, state);
        return image;
    };
    QFont bold = bigFont(), plain = bigFont();
    plain.setBold(false);
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QImage first = paint(ratio, {}, bold);
        EXPECT_EQ(paint(ratio, {}, bold), first) << ratio;
        EXPECT_NE(paint(ratio, {.pressed = 1}, bold), first) << ratio;
        // Going back matters as much as the change: an image kept from the pressed state must not
        // be shown for the normal one.
        EXPECT_EQ(paint(ratio, {}, bold), first) << "back to the first state " << ratio;
        EXPECT_NE(paint(ratio, {}, plain), first) << "another font redraws the caption " << ratio;
        EXPECT_EQ(paint(ratio, {}, bold), first) << ratio;
    }
}

TEST_F(QtFace, WindowPaintedInPiecesIsTheWholeCompositionWithItsCaption)
{
    // The whole composition with its caption drawn in, as one image: what the pieces and the
    // repeated band must lay down, to the pixel, at whole and fractional ratios.
    const skinctl::Element& form = *skinctl::compose::windowElement(model);
    const skinctl::compose::WindowFrame frame(skin, form);
    const QSize size(337, 416);
    const QString caption = QStringLiteral("Form Preview");
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        const skinctl::compose::Scale scale = skinctl::compose::Scale::fromRatio(ratio);
        const skinctl::compose::FrameRequest request{{337, 416}, scale, {}, caption.toStdU16String(),
                                                     fontRequestOf(bigFont())};
        const skinctl::compose::Composition whole = *frame.compose(request).composition;
        // The deep copy gives the caption its own pixels to be drawn on, instead of the buffer of
        // `whole`.
        QImage expected = imageOf(whole.pixels).copy();
        {
            QPainter text(&expected);
            text.setLayoutDirection(Qt::RightToLeft);
            drawTextRuns(text, whole.text, bigFont());
        }
        WindowImage kept;
        // QSize rounds each side to the nearest integer: at 1.25 the canvas is 421 by 520 (from
        // 421.25), at 1.5 it is 506 by 624 (from 505.5).
        QImage painted(size * ratio, QImage::Format_ARGB32_Premultiplied);
        painted.setDevicePixelRatio(ratio);
        // A gap between two pieces would leave red here and be counted below.
        painted.fill(Qt::red);
        {
            QPainter painter(&painted);
            painter.setLayoutDirection(Qt::RightToLeft);
            paintWindow(painter, frame, blendOf(form), kept, size, caption, bigFont());
        }
        // Must stop the test on failure, because the loop reads `expected` within the bounds of
        // `painted`.
        ASSERT_EQ(painted.size(), expected.size()) << ratio;
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                differing += painted.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << "ratio " << ratio;
        // Without these checks the comparison could also pass by painting one whole image, and the
        // pieces would go untested.
        EXPECT_EQ(kept.borders.size(), 4u) << ratio; // pieces, not one whole image
        EXPECT_FALSE(kept.band.isNull()) << ratio;
    }
}

TEST_F(QtFace, LabelLookInQtTerms)
{
    // The synthetic skin has no "Label": navy at the top leading corner.
    EXPECT_EQ(skinctl::qt::draw::labelColour(skin), navy);
    EXPECT_EQ(skinctl::qt::draw::labelAlignment(skin), Qt::AlignLeft | Qt::AlignTop);
    skinctl::Element label = skinctl::fixture::defaultElement(skinctl::Kind::Static);
    skinctl::fixture::set(label.common, "m_bstrName", skinctl::Text{u"Label"});
    // Colour and both alignments differ from the defaults checked above, so falling back to those
    // cannot pass.
    skinctl::fixture::pictures(label, "m_Normal").texts[0] = skinctl::TextStyle{
        true, skinctl::Colour::rgb(9, 8, 7), skinctl::align::hcenter | skinctl::align::bottom, 0, {}};
    model.elements.push_back(label);
    // Prepared anew, because the fixture's `skin` was made before the label joined the model.
    const PreparedSkin withLabel(model);
    EXPECT_EQ(skinctl::qt::draw::labelColour(withLabel), QColor(9, 8, 7));
    EXPECT_EQ(skinctl::qt::draw::labelAlignment(withLabel), Qt::AlignHCenter | Qt::AlignBottom);
}
