#include "platform/error_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace platform {
namespace {

ErrorReporter& currentReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

} // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    return std::exchange(currentReporter(), std::move(reporter));
}

void reportError(const RuntimeError& error, QWidget* owner)
{
    if (const ErrorReporter& reporter = currentReporter())
        reporter(error, owner);
    else
        showErrorBox(error, owner);
}

void showErrorBox(const RuntimeError& error, QWidget* owner)
{
    QWidget* window = owner ? owner->window() : nullptr;
    const QString title = window && !window->windowTitle().isEmpty()
        ? window->windowTitle()
        : QGuiApplication::applicationDisplayName();
    QMessageBox box(QMessageBox::Warning, title, error.message(), QMessageBox::NoButton,
                    window && window->isVisible() ? window : nullptr);
    box.setLayoutDirection(Qt::RightToLeft);
    QPushButton* ok = box.addButton(QStringLiteral("موافق"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace platform
