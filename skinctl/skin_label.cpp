#include "skinctl/skin_label.h"

#include "skinctl/caption_font.h"
#include "skinctl/core/caption_fit.h"
#include "skinctl/draw/label.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace skinctl {

namespace {

// Every letter of the alphabet, in the old order of its numerals.
const QString arabicSample = QStringLiteral("أبجد هوز حطي كلمن سعفص قرشت ثخذ ضظغ");

// Without Amiri: the narrowest proportional face with every Arabic letter, the one that
// needs the least shrinking in boxes made for Amiri.
QString narrowestArabicFace()
{
    QString chosen;
    double narrowest = std::numeric_limits<double>::infinity();
    for (const QString& family : QFontDatabase::families(QFontDatabase::Arabic)) {
        if (QFontDatabase::isFixedPitch(family) || QFontDatabase::isPrivateFamily(family))
            continue;
        QFont font(family);
        font.setPixelSize(32);
        const QFontMetricsF metrics(font);
        const bool hasEveryLetter = std::all_of(arabicSample.begin(), arabicSample.end(), [&](QChar c) {
            return c.isSpace() || metrics.inFont(c);
        });
        const double width = metrics.horizontalAdvance(arabicSample);
        if (hasEveryLetter && width < narrowest) {
            narrowest = width;
            chosen = family;
        }
    }
    return chosen;
}

} // namespace

QString SkinLabel::substituteFace()
{
    // Amiri: Arabic letters, and it fits the designed boxes at the designed sizes. The
    // choice holds for the whole run, so every label of every window gets the same face.
    static const QString chosen = [] {
        const QString amiri = QStringLiteral("Amiri");
        if (QFontDatabase::families().contains(amiri, Qt::CaseInsensitive))
            return amiri;
        const QString narrowest = narrowestArabicFace();
        return narrowest.isEmpty() ? amiri : narrowest;
    }();
    return chosen;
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
    setText(stored.caption);
    setAlignment(Qt::AlignCenter);
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);

    QFont font;
    font.setFamily(faceFor(storedFont_.face));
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

QFont SkinLabel::shownFont() const
{
    const QRect box = contentsRect();
    const QPointF deviceOrigin = QPointF(mapTo(window(), QPoint(0, 0))) * devicePixelRatioF();
    const QString key = QStringLiteral("%1|%2x%3|%4|%5|%6|%7,%8")
                            .arg(text())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(font().key())
                            .arg(logicalDpiY())
                            .arg(devicePixelRatioF())
                            .arg(deviceOrigin.x())
                            .arg(deviceOrigin.y());
    if (key != fittedKey_) {
        const Qt::Alignment alignment = skin_ ? draw::labelAlignment(*skin_) : this->alignment();
        shownFont_ = fittedCaptionFont(font(), designPixelSize(storedFont_.pointSize), box, alignment,
                                       layoutDirection(), text(), *this, deviceOrigin);
        fittedKey_ = key;
    }
    return shownFont_;
}

void SkinLabel::paintEvent(QPaintEvent* event)
{
    if (!skin_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    draw::paintLabel(painter, *skin_, contentsRect(), text(), shownFont());
}

} // namespace skinctl
