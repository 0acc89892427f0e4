/*
 * Lays out and draws a skinned window from its window element. The constructor reads the margins,
 * background tile and client-area switch once; decorations() then works out places afresh for each
 * window size, and titleButtons, captionPlace and paint all build on it, so what they report
 * agrees with what is drawn. paintWindow composes background, borders and decorations into a
 * cached image and copies that to the painter, while paint and paintBackground draw directly and
 * leave the cache alone.
 */
#include "window_frame.h"

#include "caption.h"
#include "picture.h"
#include "skinctl/core/layout.h"
#include "skinctl/core/schema.h"

#include <QPaintDevice>

namespace skinctl::draw {
namespace {

// Legible on the white caption area and on the lavender when a style gives no colour.
const QColor navy(0, 0, 80);

Rect toRect(QSize size) { return Rect{0, 0, size.width(), size.height()}; }

} // namespace

// The name alone is not enough: a "Form" of another kind is passed over, and the search goes on
// through the elements in stored order.
const Element* windowElement(const SkinModel& model)
{
    if (const Element* form = model.element(u"Form"); form && form->kind == Kind::Window) return form;
    for (const auto& e : model.elements)
        if (e.kind == Kind::Window) return &e;
    return nullptr;
}

WindowFrame::WindowFrame(const PreparedSkin& skin, const Element& form) : skin_(skin), form_(form)
{
    // A form without m_rcMargins keeps zero margins, which makes the borders empty and the client
    // area the whole window.
    if (const Rect* m = get<Rect>(form.own, "m_rcMargins"))
        margins_ = QMargins(m->left, m->top, m->right, m->bottom);
    if (const Picture* tile = pictureOf(form, "m_Background")) background_ = skin.piece(*tile);
    // A skin that doesn't mention the switch keeps the default, which is to skin the client area.
    if (const Switch* client = get<Switch>(skin.model().settings, "m_bSkinClientArea")) skinsClientArea_ = client->on;
}

void WindowFrame::paintWindow(QPainter& painter, QSize window, const QString& caption, const QFont& font,
                              FrameState state) const
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    CacheKey key{window, caption, font, state, ratio};
    if (cached_.isNull() || !(key == cachedKey_)) {
        // The image has physical pixels but is painted in window coordinates: at ratio 2 a 200 x
        // 100 window gets 400 x 200 pixels, and setDevicePixelRatio does the scaling.
        QImage image(window * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels. Clearing them leaves whatever no picture covers
        // transparent, such as the client area when it isn't skinned.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setLayoutDirection(painter.layoutDirection());
        // Painted before the frame, so decorations that reach into the client area stay on top of
        // the tiles.
        if (skinsClientArea_) paintBackground(p, clientRect(window));
        paint(p, window, caption, font, state);
        // The painter has to finish before the image it draws on is moved into the cache.
        p.end();
        cached_ = std::move(image);
        cachedKey_ = std::move(key);
    }
    const BlendScope scope(painter, blendOf(form_));
    painter.drawImage(QPoint(0, 0), cached_);
}

QRect WindowFrame::clientRect(QSize window) const { return QRect(QPoint(), window) - margins_; }

// Walks the tree depth first, giving each child's placed rectangle as the parent for its own
// children. A parent is stored before its descendants and is thus drawn beneath them. The entries
// point into the element tree rather than copying it, so they must not outlive it.
void WindowFrame::place(const Element& element, const Rect& parent, std::vector<Decoration>& out) const
{
    for (const Element& child : element.children) {
        const Rect r = skinctl::place(child, parent);
        out.push_back({&child, toQRect(r), intOf(child, "m_Type")});
        place(child, r, out);
    }
}

std::vector<Decoration> WindowFrame::decorations(QSize window) const
{
    std::vector<Decoration> out;
    place(form_, toRect(window), out);
    return out;
}

std::vector<Decoration> WindowFrame::titleButtons(QSize window) const
{
    std::vector<Decoration> out;
    for (const auto& d : decorations(window))
        if (d.element->kind == Kind::Button) out.push_back(d);
    return out;
}

QRect WindowFrame::captionPlace(QSize window) const
{
    for (const auto& d : decorations(window))
        if (d.element->kind == Kind::Static && d.type == captionPlaceType) return d.place;
    return {};
}

void WindowFrame::paint(QPainter& painter, QSize window, const QString& caption, const QFont& font,
                        FrameState state) const
{
    const Blend blend = blendOf(form_);
    const int w = window.width(), h = window.height();
    // Indexed by the border constants, so the order must match them. With margins of 4 left, right
    // and bottom and 20 on top, a 200 x 100 window has side borders of 4 x 100 and a top border at
    // x = 4, 192 wide and 20 high.
    const QRect borders[4] = {
        QRect(0, 0, margins_.left(), h),                                               // left
        QRect(w - margins_.right(), 0, margins_.right(), h),                           // right
        QRect(margins_.left(), 0, w - margins_.left() - margins_.right(), margins_.top()), // top
        QRect(margins_.left(), h - margins_.bottom(), w - margins_.left() - margins_.right(),
              margins_.bottom()),                                                      // bottom
    };
    for (int side : {border::left, border::right, border::top, border::bottom}) {
        // The fallback is made side by side, so an inactive frame may mix its own pictures with
        // active ones.
        const Picture* p = state.active ? nullptr : pictureOf(form_, "m_InactiveFrame", std::size_t(side));
        if (!p) p = pictureOf(form_, "m_ActiveFrame", std::size_t(side));
        if (p) drawPicture(painter, skin_, *p, borders[side], blend);
    }

    for (const Decoration& d : decorations(window)) {
        if (d.element->kind == Kind::Button) {
            // An empty optional equals no type, so with nothing hovered or pressed every button is
            // normal. Pressed is tested first and wins when the same button is also hovered.
            const TitleButtonLook look = state.pressed == d.type   ? TitleButtonLook::Pressed
                                         : state.hovered == d.type ? TitleButtonLook::Hovered
                                                                   : TitleButtonLook::Normal;
            paintTitleButton(painter, d, look);
        } else if (d.type == captionPlaceType) {
            // The window's caption replaces any picture this element has. Without a style it is
            // drawn centred in navy with no effect.
            const TextStyle* style = textOf(*d.element, "m_Normal");
            drawCaption(painter, d.place, caption, font, style ? toQColor(style->colour) : navy,
                        style ? style->align : align::hcenter | align::vcenter, style ? style->effect : 0,
                        style ? toQColor(style->effectColour) : QColor());
        } else if (const Picture* p = pictureOf(*d.element, "m_Normal")) {
            drawPicture(painter, skin_, *p, d.place, blendOf(*d.element));
        }
    }
}

// Button pictures come from m_Normal in every look and only the tint differs; a button without
// that picture draws nothing.
void WindowFrame::paintTitleButton(QPainter& painter, const Decoration& button, TitleButtonLook look) const
{
    const Picture* p = pictureOf(*button.element, "m_Normal");
    if (!p) return;
    const Tint tint = look == TitleButtonLook::Pressed   ? Tint::Darker
                      : look == TitleButtonLook::Hovered ? Tint::Lighter
                                                         : Tint::None;
    drawPicture(painter, skin_, *p, button.place, blendOf(*button.element), tint);
}

// Without a background tile the client area is left as it was.
void WindowFrame::paintBackground(QPainter& painter, const QRect& client) const
{
    if (background_) tileImage(painter, *background_, client, blendOf(form_));
}

} // namespace skinctl::draw
