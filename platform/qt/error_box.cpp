// The Qt backend's report of an untrapped run-time error.
#include "platform/error_report.h"

#include "platform/qt/form_widgets.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace platform {

void showErrorBox(const RuntimeError& error, Form* owner)
{
    // With no owner, or a window without a title, the box is titled with the application's display
    // name.
    QWidget* window = owner ? qt::window(*owner) : nullptr;
    const QString title = window && !window->windowTitle().isEmpty()
        ? window->windowTitle()
        : QGuiApplication::applicationDisplayName();
    // A window not on screen is not made the parent, though its title is still used.
    QMessageBox box(QMessageBox::Warning, title, qt::toQString(error.message()), QMessageBox::NoButton,
                    window && window->isVisible() ? window : nullptr);
    box.setLayoutDirection(Qt::RightToLeft);
    QPushButton* ok = box.addButton(QStringLiteral("موافق"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Escape and closing the box count as pressing its one button.
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace platform
