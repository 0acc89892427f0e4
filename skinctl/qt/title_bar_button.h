// A title-bar button of the skin: a real button at the place the skin gives it, so that
// it clicks, hovers and reads to assistive technology like any other. Its look is drawn
// by the window with the frame, which knows what lies beneath it.
#pragma once

#include <QAbstractButton>

#include <cstdint>

namespace skinctl {

class SkinnedWindow;

// What the skin's m_Type of a title-bar button means to us.
namespace titleButton {
inline constexpr std::int32_t close = 1, maximize = 4, minimize = 5, windowMenu = 7;
}

class TitleBarButton : public QAbstractButton {
public:
    TitleBarButton(std::int32_t type, const QRect& place, SkinnedWindow& owner);

    std::int32_t type() const { return type_; }
    bool hovered() const { return hovered_; }

protected:
    void paintEvent(QPaintEvent*) override {}
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);

    std::int32_t type_;
    SkinnedWindow& owner_;
    bool hovered_ = false;
};

} // namespace skinctl
