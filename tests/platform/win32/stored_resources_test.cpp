/*
 * Checks how files stored in the program are named, found and used as a window's icon. A stored
 * path is turned into a resource name, storedResource gives a view of the bytes under it, and a
 * form whose design names a picture shows it as its big and small icon. The icon is judged by its
 * alpha alone, which tells picture from empty margin.
 */
#include "platform/form.h"
#include "platform/stored_resources.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/resource_names.h"
#include "tests/support/icon_pixels.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

using namespace platform;

namespace {

TEST(StoredResources, NamesFollowTheResourceRule)
{
    // Letters become capitals, digits stay, and each other character gives one underscore: the six
    // characters of the last case give the six of A_B_C_.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"skin/Skin1.skin", u"SKIN_SKIN1_SKIN"},
        {u"assets/icon.bmp", u"ASSETS_ICON_BMP"},
        {u"test/stored_bytes.txt", u"TEST_STORED_BYTES_TXT"},
        {u"a-b c\u062C", u"A_B_C_"}, // anything but ASCII letters and digits
    };
    for (const auto& [stored, resource] : cases)
        EXPECT_EQ(win32::resourceName(stored), resource);
}

TEST(StoredResources, AreReadInPlaceFromTheProgramFile)
{
    const std::span<const std::uint8_t> bytes = storedResource(u"test/stored_bytes.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "stored bytes\n");
    // The same bytes each time: read in place, not copied.
    EXPECT_EQ(storedResource(u"test/stored_bytes.txt").data(), bytes.data());
    // An unknown or empty name gives an empty span and throws nothing.
    EXPECT_TRUE(storedResource(u"test/missing.txt").empty());
    EXPECT_TRUE(storedResource(u"").empty());
}

// The alpha of the icon's pixels, top row first.
std::vector<std::uint8_t> iconAlpha(HICON icon, int& size)
{
    const test_support::IconPixels pixels = test_support::iconPixels(icon);
    size = pixels.size;
    std::vector<std::uint8_t> alpha;
    // Blue is the lowest byte of the pixel and alpha the highest, so 0xFF102030 gives 255.
    for (std::uint32_t pixel : pixels.bgra)
        alpha.push_back(static_cast<std::uint8_t>(pixel >> 24));
    return alpha;
}

TEST(StoredResources, TheWindowIconIsTheStoredPictureFittedIntoASquare)
{
    DesignTable table;
    table.window = {u"Iconic", u"Iconic", 1500, 1500, u"assets/icon.bmp"};
    Form form(table);
    HWND window = win32::window(form);
    for (const auto& [kind, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
        SCOPED_TRACE(kind);
        auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
        ASSERT_NE(icon, nullptr);
        int size = 0;
        const std::vector<std::uint8_t> alpha = iconAlpha(icon, size);
        EXPECT_EQ(size, GetSystemMetrics(metric));
        // Must hold before pixels are looked up, since the lookup below indexes by row and column
        // unchecked.
        ASSERT_EQ(alpha.size(), static_cast<std::size_t>(size) * size);
        // The stored picture is 100 x 150 of opaque pixels: centred at full height, with
        // clear columns at both sides.
        const auto at = [&](int x, int y) { return alpha[static_cast<std::size_t>(y) * size + x]; };
        // At size 32 the picture is about 21 columns wide (32 x 100 / 150), leaving some 5 clear
        // on each side, so column 0 is clear and column 16 is opaque from top to bottom.
        EXPECT_EQ(at(0, size / 2), 0);
        EXPECT_EQ(at(size - 1, size / 2), 0);
        EXPECT_EQ(at(size / 2, 0), 255);
        EXPECT_EQ(at(size / 2, size - 1), 255);
    }
}

} // namespace
