// Push buttons in the skin's "Button" look: an event filter that paints each watched
// button from its state (enabled, held down, under the pointer, focused, default).
#pragma once

#include "skinctl/qt/caption_font.h"
#include "skinctl/compose/prepared_skin.h"
#include "skinctl/compose/push_button.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <map>

class QPushButton;

namespace skinctl::qt {

class PushButtonLook : public QObject {
public:
    // `skin` and `faces` must outlive the filter.
    PushButtonLook(const compose::PreparedSkin& skin, const compose::ButtonFaces& faces, QObject* parent);

    void watch(QPushButton* button);

    // The button's font, smaller where its caption would not fit the button otherwise;
    // fitted again only when the button's size, caption, font or place changed.
    QFont captionFont(const QPushButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const compose::PreparedSkin& skin_;
    const compose::ButtonFaces& faces_;
    // Per button: what its caption font was fitted for, and the font.
    std::map<const QPushButton*, std::pair<CaptionFitFor, QFont>> fitted_;
};

} // namespace skinctl::qt
