#include "skinctl/win32/skin_label.h"

#include "platform/form.h"
#include "skinctl/compose/label.h"
#include "skinctl/core/caption_fit.h"
#include "skinctl/win32/composed_pixels.h"
#include "skinctl/win32/embedded_font.h"
#include "skinctl/win32/skinned_window.h"
#include "skinctl/win32/text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace skinctl::win32 {
namespace {

struct Label final : platform::win32::WindowlessControl {
    Label(std::u16string caption, platform::StoredFont font, Size box)
        : caption(std::move(caption)), font(font), box(box)
    {
    }
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;
    void paint(HDC dc, HWND clientArea, RECT place) override;
    platform::win32::AccessibleElement element(RECT screenPlace) const override
    {
        return accessibleLabel(caption, screenPlace);
    }

    std::u16string caption;
    platform::StoredFont font;
    Size box; // design pixels
    // The fitted font for the last DPI and size it was drawn at.
    struct Fitted {
        int dpi = 0;
        SIZE device{};
        CaptionFit fit;
        HFONT font = nullptr;
    };
    std::optional<Fitted> fitted;
    ~Label() override
    {
        if (fitted && fitted->font)
            DeleteObject(fitted->font);
    }
};

HFONT fontAt(const Label& label, double designPixels, int dpi)
{
    // A size in design pixels is a point size at 96 dpi; the DPI then scales it with the box.
    return createEmbeddedFont(designPixels * 72.0 / designDotsPerInch, dpi,
                              label.font.weight >= 600 ? FW_BOLD : FW_NORMAL);
}

// How far to move a line that the text unit places by GDI's ascent and descent (the
// font's Windows metrics, which Amiri makes far taller than its letters, to leave room for
// stacked marks) so that it sits where its typographic ascent and descent put it, as the
// Linux label places it.
int typographicShift(HDC dc, std::int32_t alignment)
{
    TEXTMETRICW gdi{};
    GetTextMetricsW(dc, &gdi);
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    if (!GetOutlineTextMetricsW(dc, sizeof outline, &outline))
        return 0;
    const int above = gdi.tmAscent - outline.otmAscent;    // extra room above the letters
    const int below = gdi.tmDescent + outline.otmDescent; // and below (otmDescent is negative)
    if (alignment & align::bottom)
        return below;
    if (alignment & align::vcenter)
        return (below - above) / 2;
    return -above;
}

// A white canvas with room around the box on every side, on which a caption is drawn
// black to see where its pixels fall; made once for all the sizes one fitting tries.
class InkCanvas {
public:
    explicit InkCanvas(SIZE device)
        : pad_(std::max<int>(device.cy, 8)), width_(device.cx + 2 * pad_), height_(device.cy + 2 * pad_)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_ || !bits) {
            if (bitmap_)
                DeleteObject(bitmap_);
            DeleteDC(dc_);
            throw std::runtime_error("no canvas to measure a caption on");
        }
        pixels_ = static_cast<std::uint32_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
    }
    InkCanvas(const InkCanvas&) = delete;
    InkCanvas& operator=(const InkCanvas&) = delete;
    ~InkCanvas()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC dc() const { return dc_; }
    int pad() const { return pad_; }
    void clear() { std::fill(pixels_, pixels_ + std::size_t(width_) * std::size_t(height_), 0x00FFFFFFu); }

    // The bounds of the pixels that are not white, in canvas pixels; empty if none.
    RECT inked() const
    {
        GdiFlush();
        RECT r{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y) {
            const std::uint32_t* row = pixels_ + std::size_t(y) * std::size_t(width_);
            for (int x = 0; x < width_; ++x)
                if ((row[x] & 0x00FFFFFFu) != 0x00FFFFFFu) {
                    r.left = std::min<LONG>(r.left, x);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.top = std::min<LONG>(r.top, y);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        }
        return r;
    }

private:
    int pad_, width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

// The fonts one fitting tries, by size, so the one it settles on is not made again to draw.
class FontsBySize {
public:
    FontsBySize(const Label& label, int dpi) : label_(label), dpi_(dpi) {}
    FontsBySize(const FontsBySize&) = delete;
    FontsBySize& operator=(const FontsBySize&) = delete;
    ~FontsBySize()
    {
        for (const auto& [size, font] : fonts_)
            DeleteObject(font);
    }

    HFONT at(double designPixels)
    {
        for (const auto& [size, font] : fonts_)
            if (size == designPixels)
                return font;
        fonts_.emplace_back(designPixels, fontAt(label_, designPixels, dpi_));
        return fonts_.back().second;
    }

    // The font of that size, now the caller's to delete.
    HFONT take(double designPixels)
    {
        const HFONT font = at(designPixels);
        std::erase_if(fonts_, [&](const auto& entry) { return entry.second == font; });
        return font;
    }

private:
    const Label& label_;
    int dpi_;
    std::vector<std::pair<double, HFONT>> fonts_;
};

// Where the caption's pixels fall when drawn at a size in a box of `device` pixels moved
// by whole design pixels: drawn black on white on the canvas, then read back, so the ink is
// what GDI really puts down.
CaptionInk measureInk(InkCanvas& canvas, HFONT font, const Label& label, const TextStyle& style, int dx, int dy,
                      SIZE device, int dpi)
{
    const double scale = dpi / designDotsPerInch;
    const int pad = canvas.pad();
    canvas.clear();
    HDC dc = canvas.dc();
    const HGDIOBJ previousFont = SelectObject(dc, font);
    // The line alone, black: its effect's copies, one pixel off in each of their directions,
    // widen its ink by exactly that, without drawing them.
    TextStyle black = style;
    black.colour = Colour::rgb(0, 0, 0);
    black.effect = 0;
    const int ox = pad + static_cast<int>(std::lround(dx * scale));
    const int oy = pad + static_cast<int>(std::lround(dy * scale)) + typographicShift(dc, style.align);
    const int advance = drawText(dc, RECT{ox, oy, ox + device.cx, oy + device.cy}, label.caption, black);
    SelectObject(dc, previousFont);
    RECT ink = canvas.inked();
    if (ink.right > ink.left && style.effect == 2) {
        InflateRect(&ink, 1, 1); // the halo, all round
    } else if (ink.right > ink.left && style.effect == 3) {
        ++ink.right; // the shadow, down and to the right
        ++ink.bottom;
    }
    if (ink.right <= ink.left)
        return CaptionInk{0, 0, 0, 0, advance / scale};
    return CaptionInk{(ink.left - pad) / scale, (ink.top - pad) / scale, (ink.right - pad) / scale,
                      (ink.bottom - pad) / scale, advance / scale};
}

TextStyle styleFor(HWND window, const Label& label, int dpi)
{
    if (const SkinnedWindow* skin = SkinnedWindow::of(window))
        return styleOf(compose::labelRun(skin->skin(), Rect{0, 0, label.box.width, label.box.height},
                                         compose::Scale::fromDpi(dpi), label.caption, compose::FontRequest{}));
    TextStyle style;
    style.present = true;
    style.colour = compose::navy;
    style.align = align::hcenter | align::vcenter;
    return style;
}

const Label::Fitted& fittedFor(Label& label, const TextStyle& style, int dpi, SIZE device)
{
    if (label.fitted && label.fitted->dpi == dpi && label.fitted->device.cx == device.cx
        && label.fitted->device.cy == device.cy)
        return *label.fitted;
    InkCanvas canvas(device);
    FontsBySize fonts(label, dpi);
    const CaptionFit fit = fitCaption(
        designPixelSize(label.font.pointSize), label.box.width, label.box.height, [&](double size, int dx, int dy) {
            return measureInk(canvas, fonts.at(size), label, style, dx, dy, device, dpi);
        });
    if (label.fitted && label.fitted->font)
        DeleteObject(label.fitted->font);
    label.fitted = Label::Fitted{dpi, device, fit, fonts.take(fit.pixelSize)};
    return *label.fitted;
}

// Drawn at the place's corner as at a window's own origin, so it looks as it would in a
// window of its own.
void Label::paint(HDC dc, HWND clientArea, RECT place)
{
    const SIZE device{place.right - place.left, place.bottom - place.top};
    POINT origin{};
    OffsetViewportOrgEx(dc, place.left, place.top, &origin);
    const SkinnedWindow* skin = SkinnedWindow::of(clientArea);
    if (skin) {
        skin->paintGround(dc, clientArea, place);
    } else {
        const RECT all{0, 0, device.cx, device.cy};
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (!caption.empty() && box.width > 0 && box.height > 0) {
        const int dpi = skin ? skin->dpi() : 96;
        const TextStyle style = styleFor(clientArea, *this, dpi);
        const Label::Fitted& fit = fittedFor(*this, style, dpi, device);
        const double scale = dpi / designDotsPerInch;
        const int dx = static_cast<int>(std::lround(fit.fit.dx * scale));
        const int dy = static_cast<int>(std::lround(fit.fit.dy * scale));
        const HGDIOBJ previous = SelectObject(dc, fit.font);
        const int shift = dy + typographicShift(dc, style.align);
        drawText(dc, RECT{dx, shift, device.cx + dx, device.cy + shift}, caption, style);
        SelectObject(dc, previous);
    }
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

} // namespace

std::shared_ptr<platform::win32::WindowlessControl> createSkinLabel(const platform::ControlDesign& design)
{
    Size box{};
    if (design.place)
        box = {platform::twipsToPixels(design.place->width), platform::twipsToPixels(design.place->height)};
    return std::make_shared<Label>(design.stored.caption, design.stored.font.value_or(platform::StoredFont{}), box);
}

platform::win32::AccessibleElement accessibleLabel(std::u16string caption, RECT screenPlace)
{
    platform::win32::AccessibleElement e;
    e.role = ROLE_SYSTEM_STATICTEXT;
    e.name = std::move(caption);
    e.state = STATE_SYSTEM_READONLY;
    e.location = screenPlace;
    return e;
}

} // namespace skinctl::win32
