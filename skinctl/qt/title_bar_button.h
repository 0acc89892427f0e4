// A title-bar button of the skin as assistive technology sees it: a button at the place the
// skin gives it, with its Arabic name, unavailable where the window does not offer it. The
// pointer over it goes to the window's title bar (compose::TitleBar), which decides its
// look and its click; the window draws it with the frame, which knows what lies beneath it.
#pragma once

#include <QAbstractButton>

#include <cstdint>

namespace skinctl::qt {

class SkinnedWindow;

class TitleBarButton : public QAbstractButton {
public:
    TitleBarButton(std::int32_t type, const QRect& place, SkinnedWindow& owner);

    std::int32_t type() const { return type_; }
    bool hovered() const;

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    std::int32_t type_;
    SkinnedWindow& owner_;
};

} // namespace skinctl::qt
