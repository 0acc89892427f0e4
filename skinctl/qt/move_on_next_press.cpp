#include "skinctl/qt/move_on_next_press.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace skinctl::qt {

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

MoveOnNextPress::MoveOnNextPress(QWidget* window) : QObject(window), window_(window) {}

MoveOnNextPress::~MoveOnNextPress()
{
    if (armed_)
        disarm();
}

void MoveOnNextPress::arm()
{
    if (armed_)
        return;
    armed_ = true;
    // Watched at the application, as the press may land on any control in the window; a
    // mouse grab is not offered to a top-level window on Wayland.
    qApp->installEventFilter(this);
    QGuiApplication::setOverrideCursor(QCursor(Qt::SizeAllCursor));
}

void MoveOnNextPress::disarm()
{
    armed_ = false;
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
}

bool MoveOnNextPress::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        disarm();
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            if (QWindow* handle = window_->windowHandle())
                handle->startSystemMove();
        return true; // not a click on the control under the pointer
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (widget == window_)
            disarm(); // the press went to another window
        return false;
    default:
        return false;
    }
}

} // namespace skinctl::qt
