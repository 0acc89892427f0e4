/*
 * Restores a right-to-left label from its stored caption and font, replaces a face that cannot
 * write Arabic, and paints the caption at a size that fits its box. Construction settles a face
 * for one label alone; a later pass over a window's labels may give those on the substitute a
 * better common face. Painting and the font and box getters share one cached fit, so measuring is
 * repeated only when something it depends on has changed. Until a skin is worn, QLabel does the
 * painting.
 */
#include "skinctl/qt/skin_label.h"

#include "platform/qt/form_widgets.h"
#include "platform/qt/stored_font.h"
#include "skinctl/qt/caption_font.h"
#include "skinctl/core/caption_fit.h"
#include "skinctl/qt/draw/label_painting.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace skinctl::qt {

namespace {

const QString amiri = QStringLiteral("Amiri");

// Every letter of the alphabet, in the old order of its numerals.
const QString arabicSample = QStringLiteral("أبجد هوز حطي كلمن سعفص قرشت ثخذ ضظغ");

// The installed proportional faces with every Arabic letter, narrowest first.
const QStringList& arabicFaces()
{
    // Filled on the first call, which needs the application object to exist already; faces
    // installed later go unnoticed.
    static const QStringList faces = [] {
        std::vector<std::pair<double, QString>> found;
        for (const QString& family : QFontDatabase::families(QFontDatabase::Arabic)) {
            if (QFontDatabase::isFixedPitch(family) || QFontDatabase::isPrivateFamily(family)
                || platform::qt::isStoredFontFamily(family))
                continue;
            QFont font(family);
            // One size for every face makes the advances comparable; it serves the ordering only.
            font.setPixelSize(32);
            const QFontMetricsF metrics(font);
            // A family listed for Arabic may still lack some letters, so each is looked up.
            if (std::all_of(arabicSample.begin(), arabicSample.end(),
                            [&](QChar c) { return c.isSpace() || metrics.inFont(c); }))
                found.emplace_back(metrics.horizontalAdvance(arabicSample), family);
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList names;
        for (const auto& face : found)
            names.push_back(face.second);
        return names;
    }();
    return faces;
}

bool amiriInstalled()
{
    static const bool installed = QFontDatabase::families().contains(amiri, Qt::CaseInsensitive);
    return installed;
}

} // namespace

// With neither Amiri nor a listed face this still names Amiri, leaving the fallback to Qt, so the
// result is never empty.
QString SkinLabel::substituteFace()
{
    // Amiri: Arabic letters, and it fits the designed boxes at the designed sizes.
    if (amiriInstalled() || arabicFaces().isEmpty())
        return amiri;
    return arabicFaces().front();
}

void SkinLabel::chooseSubstituteFace(const std::vector<SkinLabel*>& labels)
{
    if (amiriInstalled())
        return;
    std::vector<SkinLabel*> substituted;
    // faceFor hands a usable stored face back unchanged, so a different answer marks a label on
    // the substitute.
    for (SkinLabel* label : labels)
        if (const QString stored = platform::qt::toQString(label->storedFont().face); faceFor(stored) != stored)
            substituted.push_back(label);
    if (substituted.empty())
        return;
    // The face whose captions keep the most of their designed size where they fit worst;
    // on a tie the narrower.
    QString best;
    double bestKept = 0;
    for (const QString& face : arabicFaces()) {
        // The worst label decides: a face keeping 1.0 and 0.6 scores 0.6 and loses to one keeping
        // 0.8 and 0.75.
        double kept = 1;
        for (const SkinLabel* label : substituted)
            kept = std::min(kept, label->keptSize(face));
        // Faces come narrowest first, so a later one must win by more than rounding error.
        if (kept > bestKept + 1e-9) {
            bestKept = kept;
            best = face;
        }
    }
    if (best.isEmpty())
        return;
    for (SkinLabel* label : substituted) {
        // Starting from the label's own font keeps its size, weight and style.
        QFont font = label->font();
        font.setFamily(best);
        label->setFont(font);
        label->update();
    }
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
    // Markup characters in a stored caption show as typed.
    setTextFormat(Qt::PlainText);
    setText(platform::qt::toQString(stored.caption));
    setAlignment(Qt::AlignCenter);
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);

    QFont font;
    font.setFamily(faceFor(platform::qt::toQString(storedFont_.face)));
    font.setPointSizeF(storedFont_.pointSize);
    // Passed on unconverted, so the stored weight must be on Qt's scale, where 400 is normal and
    // 700 bold.
    font.setWeight(static_cast<QFont::Weight>(storedFont_.weight));
    font.setItalic(storedFont_.italic);
    font.setUnderline(storedFont_.underline);
    font.setStrikeOut(storedFont_.strikeout);
    setFont(font);
}

void SkinLabel::wear(const compose::PreparedSkin& skin)
{
    skin_ = &skin;
    update();
}

// Leaves the cache alone, so keptSize can try faces freely. The starting size comes from the
// stored font, not from the argument.
FittedCaption SkinLabel::fitted(const QFont& font) const
{
    CaptionPlace place;
    place.box = contentsRect();
    place.alignment = skin_ ? draw::labelAlignment(*skin_) : alignment();
    place.direction = layoutDirection();
    place.deviceOrigin = captionFitFor(*this, text()).deviceOrigin;
    return fitCaptionFont(font, designPixelSize(storedFont_.pointSize), text(), place, *this);
}

// The fitted points become pixels before the division: 9 points at 96 DPI are 12 pixels, which
// against a designed 16 gives 0.75. The stored size must not be zero.
double SkinLabel::keptSize(const QString& face) const
{
    QFont font = this->font();
    font.setFamily(face);
    return fitted(font).font.pointSizeF() * logicalDpiY() / 72.0 / designPixelSize(storedFont_.pointSize);
}

// The reference is to the cache itself, whose contents the next refit replaces.
const FittedCaption& SkinLabel::shown() const
{
    CaptionFitFor now = captionFitFor(*this, text());
    if (!(now == fittedFor_)) {
        shown_ = fitted(font());
        fittedFor_ = std::move(now);
    }
    return shown_;
}

void SkinLabel::paintEvent(QPaintEvent* event)
{
    if (!skin_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setLayoutDirection(layoutDirection());
    // Offset and font belong to the same fit and must be used together.
    const FittedCaption& caption = shown();
    draw::paintLabel(painter, *skin_, contentsRect().translated(caption.offset), text(), caption.font);
}

} // namespace skinctl::qt
