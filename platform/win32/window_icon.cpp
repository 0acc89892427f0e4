/*
 * Turns the bytes of a BMP into icon handles: the bytes are decoded, the picture is resampled into
 * a square of BGRA pixels, and that buffer becomes a 32-bit colour bitmap and a one-bit mask, from
 * which Windows builds the icon. Failure to decode or to build comes back as a null handle. The
 * program's own icon takes another path: Windows loads it from the module's resource 1 at the
 * metric sizes for the DPI.
 */
#include "platform/win32/window_icon.h"

#include "platform/win32/dpi.h"

#include "imagefiles/image_files.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace platform::win32 {
namespace {

// Straight-alpha BGRA, size x size: the picture scaled to fit, averaged over each target
// pixel's footprint with premultiplied colours so transparent pixels add no colour.
std::vector<std::uint8_t> fitted(const imagefiles::Bitmap& source, int size)
{
    std::vector<std::uint8_t> target(static_cast<std::size_t>(size) * size * 4, 0);
    // Source pixels per target pixel, set by the longer side so the whole picture fits. A 64 x 32
    // picture into size 16 gives scale 4, width 16, height 8 and top 4, leaving rows 0-3 and 12-15
    // transparent. The floor of 1 keeps a very thin picture from vanishing.
    const double scale = std::max(source.width, source.height) / static_cast<double>(size);
    const int width = std::max(1, static_cast<int>(std::lround(source.width / scale)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height / scale)));
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    for (int y = 0; y < height; ++y) {
        const int y0 = std::min(source.height - 1, static_cast<int>(y * scale));
        // Source rows y0 up to, not including, y1, at least one even when enlarging. A row cut by
        // a fractional scale counts whole on both sides: at scale 1.5, target row 0 averages rows
        // 0-1 and target row 1 averages rows 1-2.
        const int y1 = std::clamp(static_cast<int>(std::ceil((y + 1) * scale)), y0 + 1, source.height);
        for (int x = 0; x < width; ++x) {
            const int x0 = std::min(source.width - 1, static_cast<int>(x * scale));
            const int x1 = std::clamp(static_cast<int>(std::ceil((x + 1) * scale)), x0 + 1, source.width);
            double b = 0, g = 0, r = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &source.bgra[(static_cast<std::size_t>(sy) * source.width + sx) * 4];
                    const double alpha = p[3] / 255.0;
                    b += p[0] * alpha;
                    g += p[1] * alpha;
                    r += p[2] * alpha;
                    a += alpha;
                }
            }
            std::uint8_t* out = &target[(static_cast<std::size_t>(top + y) * size + left + x) * 4];
            const double count = static_cast<double>((y1 - y0) * (x1 - x0));
            // Dividing by the summed alpha makes the colour straight again, and the test avoids 0
            // / 0. One opaque red pixel beside a clear one gives red 255 / 1 = 255 and alpha 255 *
            // 1 / 2, rounded to 128.
            if (a > 0) {
                out[0] = static_cast<std::uint8_t>(std::lround(b / a));
                out[1] = static_cast<std::uint8_t>(std::lround(g / a));
                out[2] = static_cast<std::uint8_t>(std::lround(r / a));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(255.0 * a / count));
        }
    }
    return target;
}

HICON iconOf(const imagefiles::Bitmap& bitmap, int size)
{
    if (size <= 0)
        return nullptr;
    const std::vector<std::uint8_t> pixels = fitted(bitmap, size);

    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = size;
    header.bV5Height = -size; // top row first
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    // No DC: an RGB DIB needs none, and a screen DC taken here stays in the cache, where
    // wine resets it (a round trip to the X server) on every window move that follows.
    HBITMAP colour = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                      &bits, nullptr, 0);
    if (!colour)
        return nullptr;
    // One straight copy will do, since 32-bit rows have no padding and the negative height puts
    // the top row first in both.
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint8_t*>(bits));
    // Windows draws by the colour bitmap's alpha; the mask, for what draws without it,
    // marks the fully transparent pixels.
    const int maskStride = (size + 15) / 16 * 2;
    // CreateBitmap wants rows padded to 16 bits: size 20 takes 4 bytes a row.
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(maskStride) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 0)
                maskBits[static_cast<std::size_t>(y) * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits.data());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it
    // succeeded.
    DeleteObject(colour);
    if (mask)
        DeleteObject(mask);
    return icon;
}

std::optional<imagefiles::Bitmap> decoded(std::span<const std::uint8_t> bmpFile)
{
    if (bmpFile.empty())
        return std::nullopt;
    std::string why;
    return imagefiles::readBmp(bmpFile, &why);
}

} // namespace

HICON createWindowIcon(std::span<const std::uint8_t> bmpFile, int size)
{
    const auto bitmap = size > 0 ? decoded(bmpFile) : std::nullopt;
    return bitmap ? iconOf(*bitmap, size) : nullptr;
}

WindowIcons createWindowIcons(std::span<const std::uint8_t> bmpFile, int bigSize, int smallSize)
{
    const auto bitmap = decoded(bmpFile);
    if (!bitmap)
        return {};
    // Each size is resampled from the full picture, and either handle can be null alone.
    return {iconOf(*bitmap, bigSize), iconOf(*bitmap, smallSize)};
}

WindowIcons loadProgramIcons(int dpi)
{
    // Without LR_SHARED each load yields a separate icon, which the caller may destroy.
    const auto load = [dpi](int widthIndex, int heightIndex) {
        return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             systemMetric(widthIndex, dpi), systemMetric(heightIndex, dpi),
                                             LR_DEFAULTCOLOR));
    };
    return {load(SM_CXICON, SM_CYICON), load(SM_CXSMICON, SM_CYSMICON)};
}

} // namespace platform::win32
