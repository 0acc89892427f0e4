// Text boxes in the skin's look: a white field with a border in the skin's text colour and,
// while a box has the focus, a ring in the skin's selection colour. A style drawing the
// box's own panel, so the box paints the border itself, on whole device pixels, and the
// text it draws afterwards keeps clear of it (skinctl/core/text_box_outline.h).
#pragma once

#include "skinctl/core/model.h"
#include "skinctl/core/text_box_outline.h"

#include <QProxyStyle>

namespace platform::qt {
class LineEditor;
}

namespace skinctl::qt {

class TextBoxLook : public QProxyStyle {
public:
    TextBoxLook(const SkinModel& skin, QObject* parent);

    void dress(platform::qt::LineEditor* box);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    TextBoxColours colours_;
};

} // namespace skinctl::qt
