#include "skinctl/qt/title_bar_button.h"

#include "skinctl/qt/skinned_window.h"
#include "skinctl/qt/window_menu.h"

#include <QEnterEvent>

namespace skinctl {
namespace {

QString accessibleNameOf(std::int32_t type)
{
    switch (type) {
    case titleButton::close: return QStringLiteral("إغلاق");
    case titleButton::minimize: return QStringLiteral("تصغير");
    case titleButton::maximize: return QStringLiteral("تكبير");
    case titleButton::windowMenu: return QStringLiteral("قائمة النافذة");
    default: return {};
    }
}

} // namespace

TitleBarButton::TitleBarButton(std::int32_t type, const QRect& place, SkinnedWindow& owner)
    : QAbstractButton(owner.window()), type_(type), owner_(owner)
{
    setGeometry(place);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(accessibleNameOf(type));
    QWidget* window = owner.window();
    connect(this, &QAbstractButton::pressed, this, [this] { owner_.titleButtonChanged(*this); });
    connect(this, &QAbstractButton::released, this, [this] { owner_.titleButtonChanged(*this); });
    switch (type) {
    case titleButton::close:
        connect(this, &QAbstractButton::clicked, window, &QWidget::close);
        break;
    case titleButton::minimize:
        connect(this, &QAbstractButton::clicked, window, &QWidget::showMinimized);
        break;
    case titleButton::windowMenu:
        // Opens as the button goes down, as a window menu does.
        connect(this, &QAbstractButton::pressed, this, [this] {
            setDown(false);
            owner_.windowMenu()->popup(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
        });
        break;
    default:
        // The maximize place, and kinds we do not know: the window cannot grow.
        setEnabled(false);
        break;
    }
}

void TitleBarButton::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void TitleBarButton::leaveEvent(QEvent* event)
{
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void TitleBarButton::setHovered(bool hovered)
{
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    owner_.titleButtonChanged(*this);
}

} // namespace skinctl
