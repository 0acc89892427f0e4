/*
 * Paints tab pages, tabs and captioned frames, with the picture beneath and the caption on top.
 * paintPart is the shared step for plain panels. paintTab chooses its picture and its text style
 * itself, because each can fall back to the normal state without the other.
 */
#include "panels.h"

#include "caption.h"
#include "picture.h"

namespace skinctl::draw {

void paintPart(QPainter& painter, const PreparedSkin& skin, const Element& element, std::string_view property,
               const QRect& box)
{
    if (const Picture* p = pictureOf(element, property)) drawPicture(painter, skin, *p, box, blendOf(element));
}

void paintTabPage(QPainter& painter, const PreparedSkin& skin, const Element& tab, const QRect& box)
{
    paintPart(painter, skin, tab, "m_Frame", box);
}

void paintTab(QPainter& painter, const PreparedSkin& skin, const Element& tab, const QRect& box,
              const QString& caption, const QFont& font, TabLook look)
{
    const std::string_view property = look == TabLook::Selected  ? "m_Focused"
                                      : look == TabLook::Hovered ? "m_Highlighted"
                                      : look == TabLook::Disabled ? "m_Disabled"
                                                                  : "m_Normal";
    // The state's own picture is kept apart from the one drawn, so the tint below can tell when
    // the fallback was used.
    const Picture* own = pictureOf(tab, property);
    const Picture* picture = own ? own : pictureOf(tab, "m_Normal");
    // A hovered or disabled tab that falls back is not tinted and shows the same picture as a
    // normal one.
    const Tint tint = !own && look == TabLook::Selected ? Tint::Lighter : Tint::None;
    if (picture) drawPicture(painter, skin, *picture, box, blendOf(tab), tint);

    const TextStyle* style = textOf(tab, property);
    if (!style) style = textOf(tab, "m_Normal");
    // Grey needs both styles to be missing: a disabled tab without its own style takes the normal
    // state's colour.
    const QColor colour = style ? toQColor(style->colour)
                          : look == TabLook::Disabled ? QColor(128, 128, 128)
                                                      : QColor(0, 0, 80);
    // Tabs are centred whatever alignment the style holds.
    drawCaption(painter, box, caption, font, colour, align::hcenter | align::vcenter, style ? style->effect : 0,
                style ? toQColor(style->effectColour) : QColor());
}

void paintFramePanel(QPainter& painter, const PreparedSkin& skin, const Element& frame, const QRect& box,
                     const QString& caption, const QFont& font)
{
    paintPart(painter, skin, frame, "m_Frame", box);
    // Without an m_Caption style the caption is left out, whereas a tab still draws its own in a
    // default colour.
    if (const TextStyle* style = textOf(frame, "m_Caption")) drawCaption(painter, box, caption, font, *style);
}

} // namespace skinctl::draw
