/*
 * Draws a check box or radio button as an indicator picture with its caption beside it.
 * toggleState turns the control's condition into a ToggleState, stateProperty maps that to a
 * property name, and paintToggle uses the name to look up both picture and caption style, each
 * falling back to m_Normal. The painter's layout direction decides which side the indicator takes.
 */
#include "toggle.h"

#include "caption.h"
#include "picture.h"

namespace skinctl::draw {
namespace {
constexpr int captionGap = 4;
} // namespace

std::string_view stateProperty(ToggleState state)
{
    switch (state) {
    case ToggleState::Normal: return "m_Normal";
    case ToggleState::Selected: return "m_Selected";
    case ToggleState::GreyedNormal: return "m_GreyedNormal";
    case ToggleState::GreyedSelected: return "m_GreyedSelected";
    case ToggleState::HighlightedNormal: return "m_HighlightedNormal";
    case ToggleState::HighlightedSelected: return "m_HighlightedSelected";
    case ToggleState::Disabled: return "m_Disabled";
    }
    return "m_Normal";
}

ToggleState toggleState(Qt::CheckState check, bool hovered, bool enabled)
{
    // Tested before the plain disabled case, so a partly checked toggle shows the same state
    // whether enabled or not, and hovering doesn't change it.
    if (check == Qt::PartiallyChecked || (!enabled && check == Qt::Checked)) return ToggleState::GreyedSelected;
    if (!enabled) return ToggleState::Disabled;
    if (check == Qt::Checked) return hovered ? ToggleState::HighlightedSelected : ToggleState::Selected;
    return hovered ? ToggleState::HighlightedNormal : ToggleState::Normal;
}

QRect indicatorRect(const PreparedSkin& skin, const Element& style, const QRect& box,
                    Qt::LayoutDirection direction)
{
    const Picture* normal = pictureOf(style, "m_Normal");
    const Sprite sprite = normal ? skin.sprite(*normal) : Sprite{};
    // Measured from the normal picture only, so the indicator keeps its size and place in every
    // state. Without a sprite it is a square as high as the box.
    const QSize size = sprite ? sprite.source.size() : QSize(box.height(), box.height());
    const int top = box.top() + (box.height() - size.height()) / 2;
    // QRect::right() is the last column inside the box, hence the + 1: a box at 0, 100 wide, puts
    // a 13-wide indicator at 87.
    const int left = direction == Qt::RightToLeft ? box.right() + 1 - size.width() : box.left();
    return QRect(QPoint(left, top), size);
}

void paintToggle(QPainter& painter, const PreparedSkin& skin, const Element& style, const QRect& box,
                 const QString& caption, const QFont& font, ToggleState state)
{
    const Qt::LayoutDirection direction = painter.layoutDirection();
    const QRect indicator = indicatorRect(skin, style, box, direction);
    const std::string_view property = stateProperty(state);
    const Picture* picture = pictureOf(style, property);
    if (!picture) picture = pictureOf(style, "m_Normal");
    if (picture) drawPicture(painter, skin, *picture, indicator, blendOf(style));

    const TextStyle* text = textOf(style, property);
    if (!text) text = textOf(style, "m_Normal");
    if (!text || caption.isEmpty()) return;
    // The caption gets what is left beyond the gap. An indicator in columns 0 to 12 makes it start
    // at 17; mirrored, one starting at 87 makes it end at 82. Four columns stay free either way.
    QRect rest = box;
    if (direction == Qt::RightToLeft)
        rest.setRight(indicator.left() - captionGap - 1);
    else
        rest.setLeft(indicator.right() + 1 + captionGap);
    drawCaption(painter, rest, caption, font, *text);
}

} // namespace skinctl::draw
