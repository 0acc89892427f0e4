// The committed skin images and icon against the facts the skin relies on.
#include "imagefiles/image_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

namespace {

using imagefiles::Bitmap;
using Bytes = std::vector<std::uint8_t>;

// The macro must be a string literal, since the slash is joined to it at compile time.
const std::string assets = ZAHLAWIYA_ASSETS_DIR "/";

// A file that cannot be opened gives an empty vector and no error, so a caller reading header
// bytes must check the size first.
Bytes fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// EXPECT is used because ASSERT needs a function returning void. A failed read marks the test as
// failed and yields an empty bitmap.
Bitmap load(const std::string& name)
{
    std::string error;
    auto bitmap = imagefiles::readImageFile(assets + name, &error);
    EXPECT_TRUE(bitmap) << error;
    return bitmap.value_or(Bitmap{});
}

// Rows follow one another without padding, four bytes a pixel: in a bitmap 369 wide, pixel (2, 1)
// starts at byte (369 + 2) * 4 = 1484. Nothing checks the range, so x and y must lie inside the
// bitmap.
const std::uint8_t* pixel(const Bitmap& b, int x, int y)
{
    return &b.bgra[(std::size_t(y) * b.width + x) * 4];
}

std::uint8_t alpha(const Bitmap& b, int x, int y) { return pixel(b, x, y)[3]; }

// Compares all four bytes, so two pixels of one colour but different alpha count as different.
bool samePixel(const Bitmap& b, int x1, int y1, int x2, int y2)
{
    return std::equal(pixel(b, x1, y1), pixel(b, x1, y1) + 4, pixel(b, x2, y2));
}

struct Rect {
    int left, top, right, bottom; // right and bottom exclusive
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The raw header bytes are checked besides the decoded bitmap, because decoding gives four bytes a
// pixel whatever the file holds: the 24-bit icon would otherwise look the same as a 32-bit image.
TEST(CommittedImages, HaveTheirNamesSizesAndPixelFormats)
{
    struct Case {
        const char* name;
        int width, height;
        int bitsPerPixel;
    };
    const Case cases[] = {
        {"slider-h.bmp", 98, 13, 32},   {"slider-v.bmp", 13, 98, 32},
        {"b-studio.bmp", 369, 255, 32}, {"slider-v-a.bmp", 13, 98, 32},
        {"slider-h-a.bmp", 98, 13, 32}, {"checkboxes.tga", 51, 34, 32},
        {"radiobuttons.tga", 64, 32, 32}, {"icon.bmp", 100, 150, 24},
    };
    for (const Case& c : cases) {
        const Bytes file = fileBytes(assets + c.name);
        // The header checks read up to offset 30, so the file needs at least 31 bytes before any
        // of them is indexed.
        ASSERT_GT(file.size(), 30u) << c.name;
        const bool isBmp = std::string(c.name).ends_with(".bmp");
        // The low byte of the bit count is at offset 28 in a BMP, and the pixel depth is at offset
        // 16 in a TGA.
        const int bits = isBmp ? file[28] : file[16];
        EXPECT_EQ(bits, c.bitsPerPixel) << c.name;
        // The icon's 24-bit pixels need no channel masks, so its compression field is left
        // unchecked.
        if (isBmp && bits == 32) {
            EXPECT_EQ(file[30], 3) << c.name << ": B, G, R, A bit fields";
        }
        if (!isBmp) {
            EXPECT_EQ(file[2], 2) << c.name << ": uncompressed true colour";
            EXPECT_EQ(file[17] & 0x0f, 8) << c.name << ": 8 alpha bits";
        }
        const Bitmap b = load(c.name);
        EXPECT_EQ(b.width, c.width) << c.name;
        EXPECT_EQ(b.height, c.height) << c.name;
        EXPECT_EQ(b.bgra.size(), std::size_t(c.width) * c.height * 4) << c.name;
    }
}

// Each pixel must be either fully opaque or, inside the top-left 8 by 8 square, fully clear. A
// half-transparent pixel fails even in the corner, so the curve has a hard edge.
TEST(CommittedImages, StudioIsOpaqueButForItsCurvedCorner)
{
    const Bitmap b = load("b-studio.bmp");
    int clearInCorner = 0;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const bool inCorner = x < 8 && y < 8;
            if (inCorner && alpha(b, x, y) == 0)
                ++clearInCorner;
            else
                ASSERT_EQ(alpha(b, x, y), 255) << "at " << x << "," << y;
        }
    }
    // With 30 of the 64 corner pixels clear, the loop has already shown the other 34 to be opaque.
    // The exact count catches a change in the curve's shape.
    EXPECT_EQ(clearInCorner, 30);
    EXPECT_EQ(alpha(b, 0, 0), 0);
}

// Parts the skin stretches must not change along the stretch, or they smear.
TEST(CommittedImages, StretchedMiddlesAreUniform)
{
    struct Case {
        const char* image;
        const char* what;
        Rect middle;
        // For {113, 0, 155, 29} each pixel is compared with the one at x = 113 in its own row, so
        // rows may still differ from one another. When false, the comparison is with the top row
        // in the same column.
        bool alongX; // every column equal (stretched sideways), else every row equal
    };
    // An area listed twice with the same rectangle, once for each direction, must be a single
    // colour throughout, as the MDI client and the flat box are. The popup's two rectangles differ
    // because its rows are checked over a wider span than its columns.
    const Case cases[] = {
        {"b-studio.bmp", "top frame right of its fixed 110", {113, 0, 155, 29}, true},
        {"b-studio.bmp", "caption bar right of its fixed 14", {114, 0, 143, 27}, true},
        {"b-studio.bmp", "bottom border between 11 and 10", {14, 234, 353, 255}, true},
        {"b-studio.bmp", "left border between 54 and 24", {0, 54, 3, 231}, false},
        {"b-studio.bmp", "right border between 64 and 18", {366, 64, 369, 237}, false},
        {"b-studio.bmp", "menu bar", {220, 29, 251, 50}, true},
        {"b-studio.bmp", "popup between 5 and 5", {12, 52, 111, 65}, true},
        {"b-studio.bmp", "popup rows", {7, 52, 116, 65}, false},
        {"b-studio.bmp", "MDI client", {76, 50, 85, 54}, true},
        {"b-studio.bmp", "MDI client rows", {76, 50, 85, 54}, false},
        {"b-studio.bmp", "pill between 7 and 8", {43, 185, 94, 215}, true},
        {"b-studio.bmp", "flat box inside its 1-pixel edges", {146, 32, 182, 47}, true},
        {"b-studio.bmp", "flat box rows", {146, 32, 182, 47}, false},
        {"b-studio.bmp", "panel inside 4-pixel edges", {220, 65, 315, 152}, true},
        {"slider-h.bmp", "track", {19, 0, 29, 13}, true},
        {"slider-h.bmp", "thumb between its 2-pixel ends", {35, 0, 70, 13}, true},
        {"slider-v.bmp", "track", {0, 67, 13, 80}, false},
        {"slider-v.bmp", "thumb between its 2-pixel ends", {0, 28, 13, 63}, false},
    };
    for (const Case& c : cases) {
        const Bitmap b = load(c.image);
        const Rect& r = c.middle;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const bool same = c.alongX ? samePixel(b, x, y, r.left, y) : samePixel(b, x, y, x, r.top);
                // ASSERT stops at the first differing pixel, so a smeared area gives one message
                // instead of thousands.
                ASSERT_TRUE(same) << c.image << ", " << c.what << ": differs at " << x << "," << y;
            }
    }
}

// The patch is the 9 by 9 square at (129, 63). It must equal the squares directly right of it,
// from x = 138, and directly below it, from y = 72, so the background repeats every 9 pixels both
// ways and a tiled patch leaves no seam.
TEST(CommittedImages, BackgroundPatchTilesLikeTheBackgroundAroundIt)
{
    const Bitmap b = load("b-studio.bmp");
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            EXPECT_TRUE(samePixel(b, 129 + x, 63 + y, 138 + x, 63 + y)) << x << "," << y;
            EXPECT_TRUE(samePixel(b, 129 + x, 63 + y, 129 + x, 72 + y)) << x << "," << y;
        }
}

// The skin copies the round buttons one row above where they sit in the image, onto the
// stretched caption bar; their square corners must match what they land on.
TEST(CommittedImages, TitleButtonCornersMatchTheCaptionTheyLandOn)
{
    const Bitmap b = load("b-studio.bmp");
    // The left edges of the three buttons, each an 11 by 11 square whose top row is 8 in the
    // image.
    for (const int left : {316, 332, 347})
        for (int row = 0; row < 11; ++row)
            for (int column = 0; column < 11; ++column) {
                const int dx = column - 5, dy = row - 5;
                // Distances are taken from the centre pixel (5, 5). A corner gives 25 + 25 = 50
                // and is tested; its neighbour gives 16 + 25 = 41 and is not, so just the four
                // corner pixels of each button are compared.
                if (dx * dx + dy * dy > 45) { // outside the disc and its antialiased rim
                    // Row 8 of the image lands on row 7 of the caption, hence the different
                    // offsets. Column 130 can stand for the whole bar because it lies in the
                    // stretch from 114 to 143 that StretchedMiddlesAreUniform holds to be equal
                    // across.
                    EXPECT_TRUE(samePixel(b, left + column, 8 + row, 130, 7 + row))
                        << "button at x " << left << ", pixel " << column << "," << row;
                }
            }
}

// Stray pixels between the states would show up if a neighbouring strip were copied, so everything
// outside the listed squares must have zero alpha, while each listed square must hold something
// visible.
TEST(CommittedImages, ToggleSheetsAreClearOutsideTheirStates)
{
    struct Case {
        const char* image;
        std::vector<Rect> states;
    };
    // Check boxes sit in cells of 17 pixels and radio buttons in cells of 16, each state 14 pixels
    // square. The radio sheet has room for eight but lists seven, so its bottom-right cell must be
    // clear.
    const Case cases[] = {
        {"checkboxes.tga",
         {{1, 1, 15, 15}, {18, 1, 32, 15}, {35, 1, 49, 15}, {1, 18, 15, 32}, {18, 18, 32, 32}, {35, 18, 49, 32}}},
        {"radiobuttons.tga",
         {{1, 1, 15, 15}, {17, 1, 31, 15}, {33, 1, 47, 15}, {49, 1, 63, 15},
          {1, 17, 15, 31}, {17, 17, 31, 31}, {33, 17, 47, 31}}},
    };
    for (const Case& c : cases) {
        const Bitmap b = load(c.image);
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                const bool inState = std::ranges::any_of(c.states, [&](const Rect& r) { return r.contains(x, y); });
                if (!inState) {
                    ASSERT_EQ(alpha(b, x, y), 0) << c.image << " at " << x << "," << y;
                }
            }
        // Samples one pixel near the middle of each state. The limit is 211 rather than 255
        // because the grey faces are partly transparent.
        for (const Rect& r : c.states)
            EXPECT_GE(alpha(b, r.left + 7, r.top + 7), 211) << c.image << ": state at " << r.left << "," << r.top;
    }
}

TEST(CommittedImages, GreyCheckBoxFaceIsPartlyTransparent)
{
    const Bitmap b = load("checkboxes.tga");
    // The grey box occupies x 18 to 31 and y 1 to 14; the loops leave out its one-pixel edge and
    // check the 12 by 12 face.
    for (int y = 2; y < 14; ++y)
        for (int x = 19; x < 31; ++x)
            ASSERT_EQ(alpha(b, x, y), 211) << x << "," << y;
    // Written as the state's corner plus an offset inside it: the ticked grey box starts at (18,
    // 18), and the white one below at (1, 1).
    EXPECT_EQ(alpha(b, 18 + 2, 18 + 11), 211) << "ticked grey box, away from the tick";
    EXPECT_EQ(alpha(b, 1 + 5, 1 + 5), 255) << "white face";
}

// The drawing program reproduces its output exactly, and the committed files are its
// output (within two levels, for differences in the rasteriser between machines).
TEST(CommittedImages, AreWhatTheDrawingProgramDraws)
{
    // Two separate runs into fresh directories reveal output that depends on time, chance or
    // leftover files. Both directories are removed when the test ends, even on a failed assertion.
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (const QTemporaryDir* dir : {&first, &second}) {
        QProcess draw;
        draw.start(QStringLiteral(ZAHLAWIYA_DRAW_PROGRAM), {dir->path()});
        // waitForFinished is also false when the program could not be started, so a missing
        // program fails here and not at the exit code.
        ASSERT_TRUE(draw.waitForFinished(60000));
        ASSERT_EQ(draw.exitCode(), 0) << draw.readAllStandardError().toStdString();
    }
    const QStringList names = QDir(first.path()).entryList(QDir::Files, QDir::Name);
    // Matches the eight images listed in HaveTheirNamesSizesAndPixelFormats. Without it, a program
    // that drew nothing would pass, because the loop below would have no names to visit.
    EXPECT_EQ(names.size(), 8);
    for (const QString& name : names) {
        const std::string a = first.filePath(name).toStdString(), b = second.filePath(name).toStdString();
        // The two runs must agree byte for byte, headers included; the tolerance applies just to
        // the comparison with the committed image.
        EXPECT_EQ(fileBytes(a), fileBytes(b)) << name.toStdString() << " differs between two runs";

        // An unreadable drawing becomes an empty bitmap, which then fails the size comparison
        // against a committed image that loaded.
        const Bitmap drawn = imagefiles::readImageFile(a, nullptr).value_or(Bitmap{});
        const Bitmap committed = load(name.toStdString());
        // Sizes must agree before the loop, which indexes the committed pixels by the drawn
        // bitmap's length.
        ASSERT_EQ(drawn.width, committed.width) << name.toStdString();
        ASSERT_EQ(drawn.height, committed.height) << name.toStdString();
        // The largest difference in any single byte, alpha included: 200 against 202 passes, 200
        // against 203 fails. One bad pixel is enough, since differences are not averaged.
        int worst = 0;
        for (std::size_t i = 0; i < drawn.bgra.size(); ++i)
            worst = std::max(worst, std::abs(int(drawn.bgra[i]) - int(committed.bgra[i])));
        EXPECT_LE(worst, 2) << name.toStdString() << " is stale: rerun the draw_assets target";
    }
}

} // namespace
