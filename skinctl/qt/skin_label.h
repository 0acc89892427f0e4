// skinctl.SkinLabel: a display-only label that restores its stored caption, font and extent.
#pragma once

#include "platform/design.h"
#include "skinctl/qt/caption_font.h"

#include <QLabel>

#include <vector>

namespace skinctl::compose {
class PreparedSkin;
}

namespace skinctl::qt {

class SkinLabel : public QLabel {
    Q_OBJECT

public:
    explicit SkinLabel(const platform::StoredState& stored, QWidget* parent = nullptr);

    const platform::StoredFont& storedFont() const { return storedFont_; }
    const platform::Extent& extent() const { return extent_; }

    // The face used where the stored one is missing or lacks Arabic letters: Amiri, or
    // without it the narrowest installed face that writes Arabic.
    static QString substituteFace();
    // Without Amiri: gives the labels that use the substitute the installed Arabic face at
    // which their captions, which must fit their boxes, keep the most of their size.
    static void chooseSubstituteFace(const std::vector<SkinLabel*>& labels);
    // The stored face where it is installed and writes Arabic, else the substitute.
    static QString faceFor(const QString& storedFace);

    // From now on draws its caption in the skin's label look; `skin` must outlive the label.
    void wear(const compose::PreparedSkin& skin);

    // The font the skinned caption is drawn in: the stored font at its size in the design's
    // pixels, made smaller where the caption would not fit the label otherwise.
    QFont shownFont() const { return shown().font; }
    // Where the caption is drawn: the label's box, moved where its alignment alone would
    // put ink past an edge.
    QRect shownBox() const { return contentsRect().translated(shown().offset); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const FittedCaption& shown() const;
    FittedCaption fitted(const QFont& font) const;
    // The share of its designed size the caption keeps when fitted in `face`.
    double keptSize(const QString& face) const;

    const compose::PreparedSkin* skin_ = nullptr;
    platform::StoredFont storedFont_;
    platform::Extent extent_;
    // shown() for the caption, size, font, font DPI and place it was fitted at.
    mutable FittedCaption shown_;
    mutable CaptionFitFor fittedFor_;
};

} // namespace skinctl::qt
