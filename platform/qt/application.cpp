// The Qt backend's run time: a QApplication named after the program.
#include "platform/application.h"

#include "platform/qt/form_widgets.h"

#include <QApplication>

#include <memory>

namespace platform {
namespace {

ProgramInfo& currentInfo()
{
    static ProgramInfo info;
    return info;
}

std::unique_ptr<QApplication>& qtApplication()
{
    static std::unique_ptr<QApplication> application;
    return application;
}

} // namespace

Application::Application(int& argc, char** argv, const ProgramInfo& info)
{
    currentInfo() = info;
    QApplication::setApplicationName(qt::toQString(info.name));
    QApplication::setApplicationDisplayName(qt::toQString(info.displayName));
    if (!info.desktopId.empty())
        QApplication::setDesktopFileName(qt::toQString(info.desktopId));
    // An existing one (a test's) is used as it is.
    if (!QCoreApplication::instance())
        qtApplication() = std::make_unique<QApplication>(argc, argv);
}

Application::~Application()
{
    qtApplication().reset();
}

int Application::run()
{
    return QApplication::exec();
}

void Application::quit(int status)
{
    QCoreApplication::exit(status);
}

const ProgramInfo& Application::info()
{
    return currentInfo();
}

} // namespace platform
