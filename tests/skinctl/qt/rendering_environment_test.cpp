// The skinned calculator as the desktop it runs on renders it. CTest runs this program once
// per row of its table of desktop settings (font DPI, scale factor, a font set without
// Amiri: see CMakeLists.txt), since Qt reads them once per process. In each: every label's
// and button's caption shows whole inside its box, every text box's border is even and
// unbroken, and only the focused box shows the focus ring, steadily.
#include "skinned_form1.h"

#include "skinctl/core/caption_fit.h"
#include "skinctl/qt/draw/label_painting.h"
#include "skinctl/qt/skin_label.h"

#include <QFontInfo>
#include "platform/qt/text_box.h"
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

const QRgb navy = qRgb(0, 0, 80);          // the skin's label colour: the border
const QRgb selection = qRgb(10, 36, 106);  // the skin's menu selection colour: the focus ring
const QRgb white = qRgb(255, 255, 255);

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixels a widget covers in its window's grab, as a rectangle of real numbers.
QRectF devicePlace(const QWidget* widget, double ratio)
{
    return QRectF(QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * ratio,
                  QSizeF(widget->size()) * ratio);
}

QRect differingPixels(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect inkedPixels(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != white)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The caption drawn by the label's own drawing code in `font`, on a canvas with room all
// round, so nothing of it can be cut; and where the label's box lies on that canvas.
struct Unclipped {
    QRect ink;
    QRectF box;
};
Unclipped unclippedInk(const skinctl::qt::SkinLabel& label, const skinctl::compose::PreparedSkin& skin, const QFont& font,
                       QPoint offset, double ratio)
{
    const int margin = label.height() + label.width() / 2;
    QImage canvas(QSize(label.width() + 2 * margin, label.height() + 2 * margin) * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(white);
    {
        QPainter painter(&canvas);
        painter.setLayoutDirection(label.layoutDirection());
        skinctl::qt::draw::paintLabel(painter, skin, QRect(QPoint(margin, margin) + offset, label.size()), label.text(),
                                  font);
    }
    return {inkedPixels(canvas), QRectF(QPointF(margin, margin) * ratio, QSizeF(label.size()) * ratio)};
}

struct Outline {
    QRect outer;  // the border's outer edge
    int thickness[4] = {0, 0, 0, 0}; // left, top, right, bottom
};

// Walks in from just outside the box to its border along the middle row and column.
Outline findOutline(const QImage& image, const QRectF& place)
{
    const int midX = int(place.center().x()), midY = int(place.center().y());
    const auto run = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (image.valid(x, y) && image.pixel(x, y) == navy && n < 10) {
            x += dx;
            y += dy;
            ++n;
        }
        return n;
    };
    const auto edge = [&](int from, int to, int step, auto at) {
        for (int i = from; i != to; i += step)
            if (at(i) == navy)
                return i;
        return to;
    };
    Outline found;
    const int left = edge(int(place.left()) - 3, midX, 1, [&](int x) { return image.pixel(x, midY); });
    const int right = edge(int(std::ceil(place.right())) + 2, midX, -1, [&](int x) { return image.pixel(x, midY); });
    const int top = edge(int(place.top()) - 3, midY, 1, [&](int y) { return image.pixel(midX, y); });
    const int bottom = edge(int(std::ceil(place.bottom())) + 2, midY, -1, [&](int y) { return image.pixel(midX, y); });
    found.outer = QRect(QPoint(left, top), QPoint(right, bottom));
    found.thickness[0] = run(left, midY, 1, 0);
    found.thickness[1] = run(midX, top, 0, 1);
    found.thickness[2] = run(right, midY, -1, 0);
    found.thickness[3] = run(midX, bottom, 0, -1);
    return found;
}

// Faults of the border of the box at `place`: uneven sides, a gap or notch, a second line.
void expectWholeBorder(const QImage& image, const QRectF& place, double ratio, const char* name)
{
    const Outline o = findOutline(image, place);
    const int t = o.thickness[0];
    ASSERT_GE(t, 1) << name << ": no border on the left";
    EXPECT_LE(t, int(std::ceil(ratio))) << name;
    for (int side = 1; side < 4; ++side)
        EXPECT_EQ(o.thickness[side], t) << name << ": side " << side << " differs from the left";
    // The border follows the box's edges.
    EXPECT_LE(std::abs(o.outer.left() - place.left()), 1.0) << name;
    EXPECT_LE(std::abs(o.outer.top() - place.top()), 1.0) << name;
    EXPECT_LE(std::abs(o.outer.right() + 1 - place.right()), 1.0) << name;
    EXPECT_LE(std::abs(o.outer.bottom() + 1 - place.bottom()), 1.0) << name;

    const QRect r = o.outer;
    int broken = 0, doubled = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int i = 0; i < t; ++i)
            broken += (image.pixel(x, r.top() + i) != navy) + (image.pixel(x, r.bottom() - i) != navy);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int i = 0; i < t; ++i)
            broken += (image.pixel(r.left() + i, y) != navy) + (image.pixel(r.right() - i, y) != navy);
    // Inside the border and just outside it, no second line of the border's colour.
    for (int y = r.top() + t; y <= r.bottom() - t; ++y)
        for (int x = r.left() + t; x <= r.right() - t; ++x)
            doubled += image.pixel(x, y) == navy;
    for (int x = r.left(); x <= r.right(); ++x)
        doubled += (image.pixel(x, r.top() - 1) == navy) + (image.pixel(x, r.bottom() + 1) == navy);
    for (int y = r.top(); y <= r.bottom(); ++y)
        doubled += (image.pixel(r.left() - 1, y) == navy) + (image.pixel(r.right() + 1, y) == navy);
    EXPECT_EQ(broken, 0) << name << ": border pixels missing (gaps, notched corners)";
    EXPECT_EQ(doubled, 0) << name << ": border colour inside or outside the border";
}

// The ring just inside the border: how many of its pixels are of the selection colour, of
// how many.
std::pair<int, int> focusRingPixels(const QImage& image, const QRectF& place)
{
    const Outline o = findOutline(image, place);
    const int t = o.thickness[0];
    const QRect ring = o.outer.adjusted(t, t, -t, -t);
    int marked = 0, all = 0;
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x = ring.left(); x <= ring.right(); ++x) {
            const bool onRing = x < ring.left() + t || x > ring.right() - t || y < ring.top() + t
                                || y > ring.bottom() - t;
            if (!onRing)
                continue;
            ++all;
            marked += image.pixel(x, y) == selection;
        }
    return {marked, all};
}

class RenderingEnvironment : public SkinnedForm1 {};

TEST_F(RenderingEnvironment, CaptionsWholeBordersEvenFocusShown)
{
    ASSERT_TRUE(buildAndLoad());
    showActive();
    const double ratio = window()->devicePixelRatioF();

    // The row's settings took effect, so the row tests what it names.
    if (const QByteArray scale = qgetenv("QT_SCALE_FACTOR"); !scale.isEmpty())
        EXPECT_DOUBLE_EQ(ratio, scale.toDouble());
    if (const QByteArray dpi = qgetenv("QT_FONT_DPI"); !dpi.isEmpty()) {
        EXPECT_EQ(window()->logicalDpiY(), dpi.toInt());
        EXPECT_DOUBLE_EQ(ratio, 1.0);
    }
    const QString face = QFontInfo(platform::qt::control(*form, QStringLiteral("SkinLabel1"))->font()).family();
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        EXPECT_FALSE(face.startsWith(QStringLiteral("Amiri"))) << face.toStdString();
    std::printf("font DPI %d, scale %g, label face %s\n", window()->logicalDpiY(), ratio, qPrintable(face));

    // Labels: what each adds to the window is its whole caption, inside its box.
    const QImage withLabels = grabbed(window());
    for (skinctl::qt::SkinLabel* label : platform::qt::clientArea(*form)->findChildren<skinctl::qt::SkinLabel*>()) {
        const std::string name = label->objectName().toStdString();
        const double designed = skinctl::designPixelSize(label->storedFont().pointSize);
        const double shown = label->shownFont().pointSizeF() * label->logicalDpiY() / 72.0;
        EXPECT_LE(shown, designed + 1e-6) << name;
        EXPECT_GE(shown, 0.5 * designed) << name << ": shrunk past legibility";
        EXPECT_LE(QFontMetricsF(label->shownFont(), label).horizontalAdvance(label->text()), label->width()) << name;
        if (shown < designed - 1e-6) {
            // Shrunk only where the caption at its designed size is too big for the box
            // (to within a device pixel), not merely placed across an edge.
            QFont atDesign = label->font();
            atDesign.setPointSizeF(designed * 72.0 / label->logicalDpiY());
            const Unclipped big = unclippedInk(*label, skinned()->skin(), atDesign, {}, ratio);
            EXPECT_TRUE(big.ink.width() >= big.box.width() - 1 || big.ink.height() >= big.box.height() - 1
                        || QFontMetricsF(atDesign, label).horizontalAdvance(label->text()) > label->width())
                << name << ": shrunk to " << shown << " px though " << designed << " px fits";
        }

        const QPoint moved = label->shownBox().topLeft() - label->contentsRect().topLeft();
        EXPECT_LE(moved.manhattanLength(), 3) << name << ": moved far from its place";
        const QRect whole = unclippedInk(*label, skinned()->skin(), label->shownFont(), moved, ratio).ink;
        ASSERT_FALSE(whole.isEmpty()) << name;
        const QRectF place = devicePlace(label, ratio);
        EXPECT_LE(whole.width(), place.width()) << name;
        EXPECT_LE(whole.height(), place.height()) << name;

        label->hide();
        const QRect shownInk = differingPixels(withLabels, grabbed(window()));
        label->show();
        ASSERT_FALSE(shownInk.isEmpty()) << name;
        EXPECT_TRUE(place.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(shownInk))) << name;
        // Antialiased edge pixels may match the background; a cut takes whole letters.
        EXPECT_NEAR(shownInk.width(), whole.width(), 2) << name << ": the caption is cut";
        EXPECT_NEAR(shownInk.height(), whole.height(), 2) << name << ": the caption is cut";
    }

    // Buttons, whose captions are in the desktop's own font: what the caption adds to the
    // button stays clear of the button's outermost pixels, where a caption too big is cut.
    const QImage withCaptions = grabbed(window());
    for (QPushButton* button : platform::qt::clientArea(*form)->findChildren<QPushButton*>()) {
        const std::string name = button->objectName().toStdString();
        const QString caption = button->text();
        button->setText(QString());
        const QRect ink = differingPixels(withCaptions, grabbed(window()));
        button->setText(caption);
        ASSERT_FALSE(ink.isEmpty()) << name;
        const QRectF place = devicePlace(button, ratio);
        EXPECT_TRUE(place.adjusted(1, 1, -1, -1).contains(QRectF(ink)))
            << name << ": the caption is cut: ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height() << " in " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    }

    // Text boxes: the second one focused; its ring stays through the caret's blinking.
    auto* focused = qobject_cast<platform::qt::TextBox*>(platform::qt::control(*form, QStringLiteral("Text2")));
    ASSERT_NE(focused, nullptr);
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focused->hasFocus());
    for (int look = 0; look < 2; ++look) {
        if (look == 1)
            QTest::qWait(QApplication::cursorFlashTime() / 2 + 100);
        const QImage image = grabbed(window());
        for (const char* name : {"Text1", "Text2", "Text3"}) {
            const QWidget* box = platform::qt::control(*form, QString::fromLatin1(name));
            const QRectF place = devicePlace(box, ratio);
            expectWholeBorder(image, place, ratio, name);
            const auto [marked, all] = focusRingPixels(image, place);
            ASSERT_GT(all, 0) << name;
            if (box == focused)
                EXPECT_EQ(marked, all) << name << ": the focus ring is not whole";
            else
                EXPECT_EQ(marked, 0) << name << ": shows focus it does not have";
        }
    }
}

} // namespace
