/*
 * Renders a still image of a skin: its window first, then samples of the other elements in the
 * rectangles the skin gives them. renderPreview prepares a transparent image and a font, and
 * paintSample picks the painting function by element kind. The window has to come first, as the
 * samples lie on top of it. The overload taking a model builds a PreparedSkin for that one call.
 */
#include "preview.h"

#include "caption.h"
#include "panels.h"
#include "picture.h"
#include "push_button.h"
#include "scroll_bar.h"
#include "toggle.h"
#include "window_frame.h"

#include <QGuiApplication>
#include <QPainter>

namespace skinctl::draw {
namespace {

constexpr QSize fallbackSize(198, 157);

void paintStatic(QPainter& painter, const PreparedSkin& skin, const Element& element, const QRect& box,
                 const QFont& font)
{
    paintPart(painter, skin, element, "m_Normal", box);
    const TextStyle* style = textOf(element, "m_Normal");
    // Navy stands in only when there is no style at all; a colour the style does give is used
    // unchanged.
    drawCaption(painter, box, textValue(element, "m_bstrCaption"), font, style ? toQColor(style->colour) : QColor(0, 0, 80),
                style ? style->align : align::left | align::top, style ? style->effect : 0,
                style ? toQColor(style->effectColour) : QColor(), Qt::TextDontClip);
}

// Two tabs over the page, the first one selected.
void paintTabSample(QPainter& painter, const PreparedSkin& skin, const Element& tab, const QRect& box,
                    const QFont& font)
{
    const Picture* normal = pictureOf(tab, "m_Normal");
    // Half the box is the limit, so the page keeps at least the other half. Without a normal
    // picture the height is at most 18.
    const int tabHeight = std::min(box.height() / 2, normal ? normal->rect.height() : 18);
    // Two tabs of up to 48 fit side by side: a box 60 wide gives 30 each. The lower bound keeps a
    // very narrow box from giving a width of zero.
    const int tabWidth = std::max(1, std::min(48, box.width() / 2));
    // The page starts one pixel above the tabs' lower edge, and the tabs are painted after it, so
    // they overlap its top row and no gap shows.
    paintTabPage(painter, skin, tab, box.adjusted(0, tabHeight - 1, 0, 0));
    paintTab(painter, skin, tab, QRect(box.left(), box.top(), tabWidth, tabHeight), QStringLiteral("1"), font,
             TabLook::Selected);
    paintTab(painter, skin, tab, QRect(box.left() + tabWidth, box.top(), tabWidth, tabHeight), QStringLiteral("2"),
             font, TabLook::Normal);
}

void paintSample(QPainter& painter, const PreparedSkin& skin, const Element& element, const QFont& font)
{
    const Rect* visual = get<Rect>(element.common, "m_rcVisual");
    // An element without this rectangle has no place in the preview and is skipped.
    if (!visual) return;
    const QRect box = toQRect(*visual);
    const QString caption = textValue(element, "m_bstrCaption");
    switch (element.kind) {
    case Kind::Button: paintButton(painter, skin, element, box, caption, font, {}); break;
    case Kind::Toggle: paintToggle(painter, skin, element, box, caption, font, ToggleState::Normal); break;
    case Kind::Static: paintStatic(painter, skin, element, box, font); break;
    case Kind::ScrollBar: paintScrollBar(painter, skin, element, box, scrollValues(element)); break;
    case Kind::Tab: paintTabSample(painter, skin, element, box, font); break;
    case Kind::Frame: paintFramePanel(painter, skin, element, box, caption, font); break;
    case Kind::Misc: paintPart(painter, skin, element, "m_Frame", box); break;
    // renderPreview paints the window itself, before any sample.
    case Kind::Window: break;
    }
}

} // namespace

QSize previewSize(const SkinModel& model)
{
    const Element* form = windowElement(model);
    const Size* size = form ? get<Size>(form->own, "m_szPreview") : nullptr;
    // Both dimensions must be positive, or the whole size is replaced by the fallback.
    if (!size || size->width <= 0 || size->height <= 0) return fallbackSize;
    return QSize(size->width, size->height);
}

QImage renderPreview(const PreparedSkin& skin, QSize size, qreal devicePixelRatio)
{
    // An empty size asks for the skin's own preview size.
    if (size.isEmpty()) size = previewSize(skin.model());
    // At ratio 2 the fallback of 198 by 157 becomes 396 by 314 pixels, while the painting below
    // keeps to the smaller coordinates.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    // The skin names no font; its samples are sized for small 96-dpi captions.
    QFont font = QGuiApplication::font();
    // A size in pixels, unlike one in points, does not vary with the screen's dpi; the image's
    // ratio still scales it.
    font.setPixelSize(11);
    if (const Element* form = windowElement(skin.model())) {
        const WindowFrame frame(skin, *form);
        frame.paintWindow(painter, size, textValue(*form, "m_bstrCaption"), font);
    }
    // Elements are painted in the model's order, so later ones cover earlier ones. Their
    // rectangles are used as given and do not stretch with the requested size.
    for (const Element& element : skin.model().elements)
        if (element.kind != Kind::Window) paintSample(painter, skin, element, font);
    return image;
}

QImage renderPreview(const SkinModel& model, QSize size, qreal devicePixelRatio)
{
    // The prepared skin lasts only for this call, and the returned image does not depend on it. To
    // render several previews, the other overload avoids converting the images each time.
    const PreparedSkin skin(model);
    return renderPreview(skin, size, devicePixelRatio);
}

} // namespace skinctl::draw
