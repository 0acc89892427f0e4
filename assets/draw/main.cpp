// Draws the skin's seven images and the window icon into the folder given.
// The output is committed; rerun through the `draw_assets` build target.
#include "assets/draw/canvas.h"
#include "assets/draw/caption_text.h"
#include "assets/draw/skin_images.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>

namespace {

bool save(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // text needs the font system
    if (!loadCaptionFont())
        return 1;
    const std::string folder = std::string(argv[1]) + "/";

    using imagefiles::writeBmp24;
    using imagefiles::writeBmp32;
    using imagefiles::writeTga32;
    // The horizontal thumb spans x 33 to 72, the vertical one y 26 to 65.
    const auto strip = [](bool paleArrows, int thumbStart, int thumbEnd) {
        return toBitmap(drawScrollStrip(paleArrows, thumbStart, thumbEnd));
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } files[] = {
        {"icon.bmp", writeBmp24(toBitmap(drawIcon()))},
        {"slider-h.bmp", writeBmp32(strip(false, 33, 72))},
        {"slider-v.bmp", writeBmp32(transposed(strip(false, 26, 65)))},
        {"b-studio.bmp", writeBmp32(toBitmap(drawStudio()))},
        {"slider-v-a.bmp", writeBmp32(transposed(strip(true, 26, 65)))},
        {"slider-h-a.bmp", writeBmp32(strip(true, 33, 72))},
        {"checkboxes.tga", writeTga32(toBitmap(drawCheckBoxes()))},
        {"radiobuttons.tga", writeTga32(toBitmap(drawRadioButtons()))},
    };
    for (const auto& file : files) {
        if (file.bytes.empty()) { // the encoders refuse only malformed bitmaps
            std::fprintf(stderr, "cannot encode %s\n", file.name);
            return 1;
        }
        if (!save(folder + file.name, file.bytes)) {
            std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), file.name);
            return 1;
        }
    }
    return 0;
}
