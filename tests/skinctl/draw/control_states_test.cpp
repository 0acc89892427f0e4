// States of push buttons, toggles and labels, and the scroll bar's geometry.
#include "synthetic_skin.h"

#include "skinctl/draw/label.h"
#include "skinctl/draw/push_button.h"
#include "skinctl/draw/scroll_bar.h"
#include "skinctl/draw/toggle.h"

#include <gtest/gtest.h>

using namespace skinctl::draw;

namespace {

// Paints buttons, check boxes and labels from the synthetic skin onto transparent images and
// judges them by counting pixels of exact colours or by comparing whole images. The fixture
// prepares the skin once per test, and its two painting helpers return a fresh image for a given
// state, so two states can be set side by side. The toggle state test needs no skin, and the
// scroll bar test compares computed rectangles without painting anything.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Pixels where `image` is darker than `reference`: where an effect in navy shows.
int darker(const QImage& image, const QImage& reference)
{
    // Both images must have the same size, since the reference is read at the image's coordinates.
    // Alpha is left out of the sums, so a pixel transparent in the image but bright in the
    // reference counts as darker.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
            // The channel sums must differ by more than 30, which keeps slight differences out:
            // against a reference sum of 400, a pixel with 370 does not count and one with 369
            // does.
            n += qRed(a) + qGreen(a) + qBlue(a) + 30 < qRed(b) + qGreen(b) + qBlue(b);
        }
    return n;
}

int count(const QImage& image, QColor colour)
{
    // The match is exact and includes alpha 255, so blended glyph edges are not counted. That is
    // why callers ask for a modest minimum instead of the full area of a caption.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour.rgba();
    return n;
}

QFont bigFont()
{
    QFont font(QStringLiteral("Amiri"));
    font.setPixelSize(22);
    font.setBold(true);
    return font;
}

struct Controls : ::testing::Test {
    skinctl::SkinModel model = synthetic::skin();
    // Has to stay below model, because members are initialised in declaration order and this one
    // is built from it.
    PreparedSkin skin{model};
    // Leaves a margin of 2 pixels on all sides of the 124 x 44 image (2 + 120 + 2 and 2 + 40 + 2),
    // room for a pressed face to move by one pixel.
    const QRect box{2, 2, 120, 40};

    QImage button(ButtonState state)
    {
        QImage image = blank({124, 44});
        QPainter painter(&image);
        painter.setLayoutDirection(Qt::RightToLeft);
        paintButton(painter, skin, box, QStringLiteral("جمع"), bigFont(), state);
        return image;
    }
    QImage checkBox(ToggleState state)
    {
        QImage image = blank({100, 20});
        QPainter painter(&image);
        paintToggle(painter, skin, *skin.element(u"Check Box"), QRect(0, 0, 100, 20), QStringLiteral("CheckBox"),
                    QFont(), state);
        return image;
    }
};

const QColor normalCaption(248, 239, 211), highlightCaption(253, 248, 238), disabledCaption(192, 192, 192),
    navy(0, 0, 80);

} // namespace

TEST_F(Controls, ButtonCaptionColourFollowsTheState)
{
    const QImage normal = button({});
    const QImage focused = button({.focused = true});
    const QImage hovered = button({.hovered = true});
    // Focus is set together with enabled = false to test which one wins: the caption must take the
    // disabled colour, and no pixel may keep the normal one.
    const QImage disabled = button({.enabled = false, .focused = true});

    EXPECT_GT(count(normal, normalCaption), 10);
    EXPECT_EQ(count(normal, highlightCaption), 0);
    // The normal picture has no pure navy, so it can serve as the common baseline for both
    // darker() counts below.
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

TEST_F(Controls, PressedButtonShowsTheClick)
{
    const QImage pressed = button({.pressed = true});
    const QImage normal = button({});
    // The skin names no pressed picture: the normal face moves one pixel and darkens.
    EXPECT_EQ(qAlpha(pressed.pixel(box.left(), box.top())), 0);
    // The same face pixel is compared in both pictures: the box corner (2, 2) of the normal one is
    // found at (3, 3) after the move.
    const QRgb face = normal.pixel(box.left(), box.top());
    const QRgb pushed = pressed.pixel(box.left() + 1, box.top() + 1);
    EXPECT_LT(qRed(pushed), qRed(face));
    EXPECT_LT(qBlue(pushed), qBlue(face));
    EXPECT_GT(count(pressed, normalCaption), 10);
}

TEST_F(Controls, DisabledCheckBoxShowsTheGreyedNormalPicture)
{
    const QImage disabled = checkBox(ToggleState::Disabled);
    EXPECT_EQ(disabled, checkBox(ToggleState::GreyedNormal));
    EXPECT_NE(disabled, checkBox(ToggleState::Normal));
    // The 14-pixel indicator is centred in the 20-pixel row, (20 - 14) / 2 = 3, so (0, 3) is its
    // top-left pixel.
    EXPECT_EQ(disabled.pixel(0, 3), synthetic::sheetPixel(model, u"checkboxes.tga", 18, 1));
}

TEST(ToggleStates, ChosenFromCheckHoverAndEnabled)
{
    struct Case {
        Qt::CheckState check;
        bool hovered, enabled;
        ToggleState expected;
    };
    // Hover matters only for an enabled box that is fully checked or unchecked. A partial check
    // stays greyed under the mouse, and a disabled box still tells checked (GreyedSelected) from
    // unchecked (Disabled).
    const Case cases[] = {
        {Qt::Unchecked, false, true, ToggleState::Normal},
        {Qt::Checked, false, true, ToggleState::Selected},
        {Qt::Unchecked, true, true, ToggleState::HighlightedNormal},
        {Qt::Checked, true, true, ToggleState::HighlightedSelected},
        {Qt::PartiallyChecked, true, true, ToggleState::GreyedSelected},
        {Qt::Unchecked, true, false, ToggleState::Disabled},
        {Qt::Checked, false, false, ToggleState::GreyedSelected},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toggleState(c.check, c.hovered, c.enabled), c.expected)
            << int(c.check) << " hovered " << c.hovered << " enabled " << c.enabled;
}

TEST_F(Controls, LabelDrawsItsWholeCaptionRightToLeftOnNothing)
{
    QImage image = blank({200, 30});
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::RightToLeft);
    // The last column of the box is 189, which leaves ten columns of the 200-pixel image where
    // stray ink on the right would show.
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
            // Partly covered pixels are skipped because their stored channels are scaled by alpha:
            // half-covered navy has a blue of about 40, not 80.
            opaqueNotNavy += qAlpha(p) == 255 && p != navy.rgba();
        }
    EXPECT_GT(inkLeftOfBox, 50) << "the caption runs on past the leading-edge box, unclipped";
    EXPECT_EQ(inkRightOfBox, 0) << "right-to-left text starts at the box's right edge";
    EXPECT_EQ(opaqueNotNavy, 0) << "only navy text, no background";
    EXPECT_GT(count(image, navy), 20);
}

TEST_F(Controls, ScrollBarThumbFollowsPositionAndPage)
{
    const skinctl::Element& bar = *skin.element(u"HScrollBar");
    const QRect box(0, 0, 136, 13); // arrows 16 each, track 104
    struct Case {
        ScrollValues values;
        QRect thumb;
    };
    // The length is track * page / (max - min + 1), so 104 * 10 / 21 gives 49, and the last
    // position is max - page + 1 = 11. In the tiny-page case that length would round down to 0, so
    // 8 is used and the offset is (104 - 8) * 500 / 1000 = 48, giving x = 64.
    const Case cases[] = {
        {{0, 20, 10, 0}, QRect(16, 0, 49, 13)},   // page 10 of 21 positions
        {{0, 20, 10, 11}, QRect(71, 0, 49, 13)},  // the last position reaches the far arrow
        {{0, 20, 10, 5}, QRect(41, 0, 49, 13)},   // the preview's values: 16 + (104 - 49) * 5 / 11
        {{0, 20, 10, 99}, QRect(71, 0, 49, 13)},  // beyond the range: clamped
        {{5, 5, 1, 5}, QRect(16, 0, 104, 13)},    // a single position fills the track
        {{0, 1000, 1, 500}, QRect(64, 0, 8, 13)}, // tiny page: the thumb keeps a grip
    };
    for (const Case& c : cases) {
        const ScrollBarParts parts = scrollBarParts(skin, bar, box, c.values);
        EXPECT_EQ(parts.thumb, c.thumb) << c.values.min << ".." << c.values.max << " page " << c.values.page
                                        << " pos " << c.values.pos;
        // The arrows are checked in every case because they must not depend on the values.
        EXPECT_EQ(parts.less, QRect(0, 0, 16, 13));
        EXPECT_EQ(parts.more, QRect(120, 0, 16, 13));
    }
}
