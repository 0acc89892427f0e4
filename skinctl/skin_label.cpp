#include "skinctl/skin_label.h"

#include "platform/qt/form_widgets.h"
#include "skinctl/draw/label.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>

namespace skinctl {

QString SkinLabel::substituteFace()
{
    // Amiri: Arabic letters, and it fits the designed boxes at the designed sizes.
    return QStringLiteral("Amiri");
}

QString SkinLabel::faceFor(const QString& stored)
{
    // Looked up in the list of installed families: a font naming a missing face, or
    // hasFamily() with its alias matching, sends the font system on a fallback search that
    // costs more than building the rest of the window.
    if (!stored.isEmpty() && QFontDatabase::families().contains(stored, Qt::CaseInsensitive)
        && QFontDatabase::writingSystems(stored).contains(QFontDatabase::Arabic))
        return stored;
    return substituteFace();
}

SkinLabel::SkinLabel(const platform::StoredState& stored, QWidget* parent)
    : QLabel(parent), storedFont_(stored.font.value_or(platform::StoredFont{})),
      extent_(stored.extent.value_or(platform::Extent{}))
{
    setTextFormat(Qt::PlainText);
    setText(platform::qt::toQString(stored.caption));
    setAlignment(Qt::AlignCenter);
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);

    QFont font;
    font.setFamily(faceFor(platform::qt::toQString(storedFont_.face)));
    font.setPointSizeF(storedFont_.pointSize);
    font.setWeight(static_cast<QFont::Weight>(storedFont_.weight));
    font.setItalic(storedFont_.italic);
    font.setUnderline(storedFont_.underline);
    font.setStrikeOut(storedFont_.strikeout);
    setFont(font);
}

void SkinLabel::wear(const draw::PreparedSkin& skin)
{
    skin_ = &skin;
    update();
}

void SkinLabel::paintEvent(QPaintEvent* event)
{
    if (!skin_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    draw::paintLabel(painter, *skin_, contentsRect(), text(), font());
}

} // namespace skinctl
