// The Qt backend's report of an untrapped run-time error.
#include "platform/error_report.h"

#include "platform/qt/form_widgets.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace platform {
namespace {

// A message box is as wide as its text needs, and the title bar the window system adds
// then elides a longer title. The box is widened to the title in a bold title-bar font,
// with room on either side for the icon and three title-bar buttons, a square each.
void widenForTitle(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int buttonRoom = 2 * 3 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + buttonRoom;
    // The box sizes itself to its layout's minimum, so the width goes into the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void showErrorBox(const RuntimeError& error, Form* owner)
{
    QWidget* window = owner ? qt::window(*owner) : nullptr;
    const QString title = window && !window->windowTitle().isEmpty()
        ? window->windowTitle()
        : QGuiApplication::applicationDisplayName();
    QMessageBox box(QMessageBox::Warning, title, qt::toQString(error.message()), QMessageBox::NoButton,
                    window && window->isVisible() ? window : nullptr);
    box.setLayoutDirection(Qt::RightToLeft);
    QPushButton* ok = box.addButton(QStringLiteral("موافق"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    widenForTitle(box);
    box.exec();
}

} // namespace platform
