// skintool render draws the same picture whatever display and platform the environment
// names, with none at all, and refuses to draw captions when no font is installed.
#include "skintool_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SkintoolRenderEnvironment : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeFile(skin, storedSkinFile());
    }
    // The test's own environment, without a display.
    static QProcessEnvironment withoutDisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
        return environment;
    }
    QTemporaryDir dir;
    const QString skin = dir.filePath("Skin1.skin");
    const QString png = dir.filePath("out.png");
};

TEST_P(SkintoolRenderEnvironment, NeedsNoDisplay)
{
    QProcessEnvironment reference = withoutDisplay();
    reference.insert("QT_QPA_PLATFORM", "offscreen");
    ASSERT_EQ(skintool({"render", skin, dir.filePath("reference.png")}, 60, reference).status, 0);

    QProcessEnvironment environment = withoutDisplay();
    if (std::string_view(GetParam()) != "unset") environment.insert("QT_QPA_PLATFORM", GetParam());
    environment.insert("QT_QPA_PLATFORMTHEME", "gtk3");
    const Outcome run = skintool({"render", skin, png}, 60, environment);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(png), readFile(dir.filePath("reference.png")));
}

INSTANTIATE_TEST_SUITE_P(Platforms, SkintoolRenderEnvironment, testing::Values("xcb", "wayland", "unset"));

// Fontconfig reads a configuration of the test's own that names no font folder, and keeps
// its cache in the test's folder too.
TEST_F(SkintoolRenderEnvironment, RefusesToDrawWithoutFonts)
{
    writeFile(dir.filePath("fonts.conf"), "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                          "<fontconfig><cachedir>" + dir.filePath("fontconfig").toUtf8() +
                                              "</cachedir></fontconfig>\n");
    QProcessEnvironment environment = withoutDisplay();
    environment.insert("FONTCONFIG_FILE", dir.filePath("fonts.conf"));
    environment.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    const Outcome run = skintool({"render", skin, png}, 60, environment);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "skintool: render: no font is installed to draw the captions with; nothing written\n");
    EXPECT_FALSE(QFile::exists(png));
}

} // namespace
