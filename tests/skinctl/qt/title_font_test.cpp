// The window's title is drawn in the program's own bold face whatever fonts the machine
// has. CTest runs this program once per font set (see CMakeLists.txt): the machine's own,
// which writes the title bar it drew to TITLE_BAR_REFERENCE, then one without Amiri and one
// with no font at all, which must draw the very same pixels.
#include "pixel_compare.h"
#include "skinned_form1.h"

#include "platform/qt/stored_font.h"
#include "skinctl/qt/skin_label.h"
#include "skinctl/qt/title_font.h"

#include <QFontInfo>
#include <QRawFont>

namespace {

// The title bar, the frame's top margin across the whole window, in device pixels.
QImage titleBar(QWidget* window, int margin)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = window->devicePixelRatioF();
    return image.copy(0, 0, image.width(), int(margin * ratio));
}

class TitleFont : public SkinnedForm1 {};

TEST_F(TitleFont, TheTitleIsDrawnInTheEmbeddedBoldFaceWhateverTheInstalledFonts)
{
    ASSERT_TRUE(buildAndLoad());
    showActive();
    const QString embedded = skinctl::qt::titleFontFamily();
    ASSERT_FALSE(embedded.isEmpty()) << "the program holds no title face, or the toolkit refused it";
    EXPECT_TRUE(platform::qt::isStoredFontFamily(embedded));

    // The face the toolkit really draws the Arabic title with, not a fallback for it.
    const QFont& font = skinned()->captionFont();
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), embedded);
    EXPECT_TRUE(info.bold());
    const QRawFont arabic = QRawFont::fromFont(font, QFontDatabase::Arabic);
    EXPECT_EQ(arabic.familyName(), embedded);
    EXPECT_EQ(arabic.weight(), QFont::Bold);
    // At the window's own size, only in another face.
    EXPECT_EQ(font.pointSizeF(), window()->font().pointSizeF());

    // The labels never choose the title's face for one of the machine's (where the machine
    // has no Arabic face at all, the font system may still fall back on it).
    for (const auto* label : platform::qt::clientArea(*form)->findChildren<skinctl::qt::SkinLabel*>())
        EXPECT_FALSE(platform::qt::isStoredFontFamily(label->shownFont().family()))
            << label->objectName().toStdString();

    const int margin = skinned()->frame().margins().top;
    const QImage drawn = titleBar(window(), margin);
    // The caption is there: the bar differs without it.
    const QString title = window()->windowTitle();
    window()->setWindowTitle(QString());
    const QImage untitled = titleBar(window(), margin);
    window()->setWindowTitle(title);
    EXPECT_GT(differing(drawn, untitled), 100) << "no caption drawn in the title bar";

    const QString reference = qEnvironmentVariable("TITLE_BAR_REFERENCE");
    ASSERT_FALSE(reference.isEmpty()) << "TITLE_BAR_REFERENCE names no file";
    if (qEnvironmentVariableIsSet("WRITE_TITLE_BAR_REFERENCE")) {
        ASSERT_TRUE(drawn.save(reference)) << reference.toStdString();
        return;
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << "no title bar drawn with the machine's fonts at " << reference.toStdString();
    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(differing(drawn, expected.convertToFormat(QImage::Format_RGB32)), 0)
        << "the title looks other than with the machine's own fonts";
}

} // namespace
