/*
 * Checks the form's six SkinLabel controls against their stored data and against what Qt really
 * paints. Each test gets the labels in number order from labels() and reads their extent, font or
 * text. The last one goes further: it paints each caption on a canvas of its own, renders the
 * label to a second image, and compares the bounding boxes that ink() finds in the two.
 */
#include "form1_fixture.h"

#include "skinctl/qt/skin_label.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Entry i holds SkinLabel(i+1), so index 4 is SkinLabel5. The cast gives null for a control of
// another class, and the null keeps its slot, so later indices do not shift.
std::vector<skinctl::qt::SkinLabel*> labels(const platform::Form& form)
{
    std::vector<skinctl::qt::SkinLabel*> found;
    for (int i = 1; i <= 6; ++i)
        found.push_back(dynamic_cast<skinctl::qt::SkinLabel*>(
            platform::qt::control(form, QStringLiteral("SkinLabel%1").arg(i))));
    return found;
}

// The bounding box of every pixel that is not the background.
QRect ink(const QImage& image)
{
    // A default QRect is null and takes on the first pixel united with it, so an image without ink
    // returns an empty rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(Form1Test, LabelExtentsInHimetricMatchTheirSizes)
{
    for (const skinctl::qt::SkinLabel* label : labels(*form)) {
        ASSERT_NE(label, nullptr);
        // 2540 HIMETRIC to the inch, 96 pixels to the inch at 15 twips to the pixel.
        const double perPixel = 2540.0 / 96.0;
        // The half-unit tolerance admits extents rounded to whole units: 49 pixels make 1296.46,
        // which 1296 meets.
        EXPECT_NEAR(label->extent().width, label->width() * perPixel, 0.5) << label->objectName().toStdString();
        EXPECT_NEAR(label->extent().height, label->height() * perPixel, 0.5) << label->objectName().toStdString();
    }
}

TEST_F(Form1Test, LabelsUseAnArabicFaceForTheStoredFont)
{
    for (const skinctl::qt::SkinLabel* label : labels(*form)) {
        const QString name = label->objectName();
        const double size = name == "SkinLabel1" ? 13.5 : 8.25;
        EXPECT_EQ(label->storedFont().face, u"MS Sans Serif");
        EXPECT_EQ(label->storedFont().charset, 178);
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), size) << name.toStdString();
        EXPECT_EQ(label->font().weight(), QFont::Normal);
        EXPECT_FALSE(label->font().italic() || label->font().underline()
                     || label->font().strikeOut());
        // QFontInfo tells the family Qt really matched, while the QFont would only repeat the
        // requested name, so this fails where the substitute is not installed.
        EXPECT_EQ(QFontInfo(label->font()).family(), skinctl::qt::SkinLabel::substituteFace())
            << "the substitute is missing: " << name.toStdString();
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(Form1Test, FooterTextsAreAnExampleAddressAndAnArabicCredit)
{
    const QString mail = labels(*form)[4]->text();
    const QString credit = labels(*form)[5]->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9.]+@example\\.(org|com|net)$"))
                    .match(mail)
                    .hasMatch())
        << mail.toStdString();
    EXPECT_TRUE(credit.contains(QStringLiteral("الزهلوفية")));
    EXPECT_FALSE(credit.contains(QLatin1Char('\n')));
    EXPECT_TRUE(credit.isRightToLeft());
}

// Draws each caption unclipped in a larger canvas, where the label would draw it, and
// checks that every inked pixel and the whole advance fall inside the label's box, and that
// the label itself shows exactly that ink.
TEST_F(Form1Test, EveryCaptionIsShownWholeInsideItsBox)
{
    constexpr int margin = 20;
    for (skinctl::qt::SkinLabel* label : labels(*form)) {
        const std::string name = label->objectName().toStdString();
        const QRect box(QPoint(margin, margin), label->size());
        QImage free(label->width() + 2 * margin, label->height() + 2 * margin,
                    QImage::Format_RGB32);
        free.fill(Qt::white);
        {
            QPainter painter(&free);
            painter.setFont(label->font());
            painter.setPen(Qt::black);
            // Left unset, the painter would take the direction from the text and could align it
            // differently from the label.
            painter.setLayoutDirection(label->layoutDirection());
            painter.drawText(box, static_cast<int>(label->alignment()), label->text());
        }
        const QRect unclipped = ink(free);
        ASSERT_FALSE(unclipped.isEmpty()) << name;
        EXPECT_TRUE(box.contains(unclipped)) << name << ": ink " << unclipped.x() - margin
                                             << "," << unclipped.y() - margin << " "
                                             << unclipped.width() << "x" << unclipped.height();
        // The advance counts blank space beside the glyphs, which leaves no ink for the check
        // above to find.
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width())
            << name;

        QImage shown(label->size(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        // Leaving out DrawWindowBackground keeps the white fill, which ink() takes for the
        // background.
        label->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        // Only sizes are compared, since the margin shifts positions on the first canvas.
        EXPECT_EQ(ink(shown).size(), unclipped.size()) << name;
    }
}

} // namespace
