// The Qt backend's run time: a QApplication named after the program, which either starts
// in working order or ends the program with one line saying why.
#include "platform/application.h"

#include "platform/qt/form_widgets.h"
#include "platform/qt/stored_font.h"
#include "platform/qt/toolkit_start.h"
#include "platform/utf8.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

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

Application::Application(int&, char** argv, const ProgramInfo& info)
{
    currentInfo() = info;
    // With standard error a closed pipe, a warning must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication::setApplicationName(qt::toQString(info.name));
    QApplication::setApplicationDisplayName(qt::toQString(info.displayName));
    if (!info.desktopId.empty())
        QApplication::setDesktopFileName(qt::toQString(info.desktopId));
    // An existing one (a test's) is used as it is.
    if (QCoreApplication::instance())
        return;

    const std::string name = toUtf8(info.name);
    // The program reads no arguments, so the toolkit gets none to read either.
    static int toolkitArgc = 1;
    static char* toolkitArgv[] = {argv[0], nullptr};
    qtApplication() = qt::startToolkit(toolkitArgc, toolkitArgv, name);
}

Application::~Application()
{
    qtApplication().reset();
}

int Application::run()
{
    // With no font at all the toolkit draws every letter as an empty box, and says nothing;
    // then it falls back on the program's own faces, if any, which hold only the letters
    // they are there for. Asked once the window is built: a face loaded before the program
    // registers its own would be thrown away then and loaded again. Asked of the shown
    // window's font, which its first frame has loaded already, not of a face of its own.
    if (qtApplication()) {
        QFont font = QApplication::font();
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) {
                font = window->font();
                break;
            }
        const QString family = QFontInfo(font).family();
        if (family.isEmpty() || qt::isStoredFontFamily(family))
            std::fprintf(stderr, "%s: no fonts found: every text is drawn as empty boxes\n",
                         toUtf8(info().name).c_str());
    }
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

bool writeToStandardOutput(std::u16string_view text, const ProgramInfo&)
{
    std::signal(SIGPIPE, SIG_IGN); // a closed pipe is a failed write, not the program's end
    const std::string bytes = toUtf8(text);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    return std::fflush(stdout) == 0 && written;
}

} // namespace platform
