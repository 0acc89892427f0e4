/*
 * Draws the skin's window and lays a sample of the other elements over it. composePreview settles
 * the size, takes the window's composition as the base, then passes the elements to paintSample in
 * model order, so a later sample covers an earlier one where they overlap. Pixels are painted
 * straight into the shared buffer, while captions are added as text runs beside it.
 */
#include "preview.h"

#include "panels.h"
#include "push_button.h"
#include "scroll_bar.h"
#include "toggle.h"
#include "window_frame.h"

#include <algorithm>

namespace skinctl::compose {
namespace {

constexpr Size fallbackSize{198, 157};

void paintStatic(Composition& out, const PreparedSkin& skin, const Element& element, const Rect& box,
                 const FontRequest& font)
{
    paintPart(out.pixels, skin, element, "m_Normal", box);
    const Text caption = textValue(element, "m_bstrCaption");
    if (caption.empty()) return;
    const TextStyle* style = textOf(element, "m_Normal");
    // A caption without an m_Normal style is still drawn, in navy at the top left with no effect.
    TextRun run = textRun(caption, box, out.pixels.scale, style ? style->colour : navy,
                          style ? style->align : align::left | align::top, font, style ? style->effect : 0,
                          style ? style->effectColour : Colour{});
    run.clip = false;
    out.text.push_back(std::move(run));
}

// Two tabs over the page, the first one selected.
void paintTabSample(Composition& out, const PreparedSkin& skin, const Element& tab, const Rect& box,
                    const FontRequest& font)
{
    const Picture* normal = pictureOf(tab, "m_Normal");
    // Tabs take at most half the box, leaving the rest to the page: a 24-pixel picture in a box 40
    // high gives tabs of 20.
    const std::int32_t tabHeight = std::min(box.height() / 2, normal ? normal->rect.height() : 18);
    const std::int32_t tabWidth = std::max(1, std::min(48, box.width() / 2));
    // The page starts on the tabs' last row and is painted first, so the tabs cover that shared
    // row.
    paintTabPage(out.pixels, skin, tab, Rect{box.left, box.top + tabHeight - 1, box.right, box.bottom});
    paintTab(out.pixels, out.text, skin, tab, Rect{box.left, box.top, box.left + tabWidth, box.top + tabHeight},
             TabLook::Selected, u"1", font);
    paintTab(out.pixels, out.text, skin, tab,
             Rect{box.left + tabWidth, box.top, box.left + 2 * tabWidth, box.top + tabHeight}, TabLook::Normal, u"2", font);
}

void paintSample(Composition& out, const PreparedSkin& skin, const Element& element, const FontRequest& font)
{
    const Rect* visual = get<Rect>(element.common, "m_rcVisual");
    if (!visual) return;
    // Bounded before any painter does arithmetic on the edges, since the skin can name any
    // numbers.
    const Rect box = withinReach(*visual);
    const Text caption = textValue(element, "m_bstrCaption");
    switch (element.kind) {
    case Kind::Button: paintButton(out.pixels, out.text, skin, element, box, {}, caption, font); break;
    case Kind::Toggle:
        paintToggle(out.pixels, out.text, skin, element, box, false, ToggleState::Normal, caption, font);
        break;
    case Kind::Static: paintStatic(out, skin, element, box, font); break;
    case Kind::ScrollBar: paintScrollBar(out.pixels, skin, element, box, scrollValues(element)); break;
    case Kind::Tab: paintTabSample(out, skin, element, box, font); break;
    case Kind::Frame: paintFramePanel(out.pixels, out.text, skin, element, box, caption, font); break;
    case Kind::Misc: paintPart(out.pixels, skin, element, "m_Frame", box); break;
    case Kind::Window: break;
    }
}

} // namespace

Size previewSize(const SkinModel& model)
{
    const Element* form = windowElement(model);
    const Size* size = form ? get<Size>(form->own, "m_szPreview") : nullptr;
    // One bad side discards both, so the result is positive in each direction.
    if (!size || size->width <= 0 || size->height <= 0) return fallbackSize;
    return *size;
}

FontRequest previewFont() { return FontRequest{Text{}, 11, 400}; }

Composition composePreview(const PreparedSkin& skin, Size size, Scale scale, const FontRequest& font)
{
    // A size of 0 x 300 is also replaced whole; the 300 is not kept.
    if (size.width <= 0 || size.height <= 0) size = previewSize(skin.model());
    Composition out;
    if (const Element* form = windowElement(skin.model())) {
        const WindowFrame frame(skin, *form);
        out = std::move(*frame.compose(FrameRequest{size, scale, {}, textValue(*form, "m_bstrCaption"), font}).composition);
    } else {
        // Without a window element the samples still get a buffer to be drawn on.
        out.pixels = PixelBuffer::forLayout(size, scale);
    }
    // Every window element is skipped, not just the one used as the base.
    for (const Element& element : skin.model().elements)
        if (element.kind != Kind::Window) paintSample(out, skin, element, font);
    return out;
}

} // namespace skinctl::compose
