#include "skinctl/qt/title_bar_button.h"

#include "skinctl/compose/title_bar.h"
#include "skinctl/qt/skinned_window.h"

namespace skinctl::qt {

TitleBarButton::TitleBarButton(std::int32_t type, const QRect& place, SkinnedWindow& owner)
    : QAbstractButton(owner.window()), type_(type), owner_(owner)
{
    setGeometry(place);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAccessibleName(QString::fromStdU16String(std::u16string(compose::titleButtonName(type))));
    setEnabled(compose::offered(type));
    // Pressed by assistive technology (the pointer never clicks it: the window takes its
    // events), it does what a click does.
    connect(this, &QAbstractButton::clicked, this, [this] { owner_.clickTitleButton(type_); });
}

bool TitleBarButton::hovered() const
{
    return owner_.frameState().hovered == type_;
}

} // namespace skinctl::qt
