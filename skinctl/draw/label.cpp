/*
 * Paints a caption in the m_Normal text style of the skin's "Label" element. The colour, alignment
 * and painting functions each look the style up through labelStyle and fill in their own defaults
 * when it is null, so a caller may use any of them alone.
 */
#include "label.h"

#include "caption.h"

namespace skinctl::draw {
namespace {

// Null covers both a skin without the element and an element without a style.
const TextStyle* labelStyle(const PreparedSkin& skin)
{
    const Element* label = skin.element(u"Label");
    return label ? textOf(*label, "m_Normal") : nullptr;
}

} // namespace

QColor labelColour(const PreparedSkin& skin)
{
    const TextStyle* style = labelStyle(skin);
    return style && style->colour.value != 0 ? toQColor(style->colour) : QColor(0, 0, 80);
}

Qt::Alignment labelAlignment(const PreparedSkin& skin)
{
    const TextStyle* style = labelStyle(skin);
    return alignmentOf(style ? style->align : align::left | align::top);
}

void paintLabel(QPainter& painter, const PreparedSkin& skin, const QRect& box, const QString& caption,
                const QFont& font)
{
    const TextStyle* style = labelStyle(skin);
    // The colour comes from labelColour rather than the style, so a value of 0 turns navy here
    // too.
    drawCaption(painter, box, caption, font, labelColour(skin), style ? style->align : align::left | align::top,
                style ? style->effect : 0, style ? toQColor(style->effectColour) : QColor(), Qt::TextDontClip);
}

} // namespace skinctl::draw
