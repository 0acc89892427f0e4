#include "skinctl/qt/window_menu.h"

namespace skinctl {

WindowMenu::WindowMenu(QWidget* window, std::function<void()> move) : QMenu(window)
{
    setLayoutDirection(Qt::RightToLeft);
    restore_ = addAction(QStringLiteral("استعادة"), window, &QWidget::showNormal);
    addAction(QStringLiteral("نقل"), this, std::move(move));
    addAction(QStringLiteral("تصغير"), window, &QWidget::showMinimized);
    addSeparator();
    addAction(QStringLiteral("إغلاق"), window, &QWidget::close);
    // The window cannot be maximized, so restoring means only coming back from minimized.
    connect(this, &QMenu::aboutToShow, this,
            [this, window] { restore_->setEnabled(window->isMinimized()); });
}

} // namespace skinctl
