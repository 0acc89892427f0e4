// Push buttons in the skin's "Button" look: an event filter that paints each watched
// button from its state (enabled, held down, under the pointer, focused, default).
#pragma once

#include "skinctl/draw/prepared_skin.h"

#include <QObject>

class QPushButton;

namespace skinctl {

class PushButtonLook : public QObject {
public:
    // `skin` must outlive the filter.
    PushButtonLook(const draw::PreparedSkin& skin, QObject* parent);

    void watch(QPushButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const draw::PreparedSkin& skin_;
};

} // namespace skinctl
