// The run time of the backend of records. It has no message loop: the caller delivers the
// events itself, so run() only answers how the program has ended so far.
#include "platform/application.h"

#include <utility>

namespace platform {
namespace {

ProgramInfo& currentInfo()
{
    static ProgramInfo info;
    return info;
}

int& quitStatus()
{
    static int status = 0;
    return status;
}

} // namespace

Application::Application(int&, char**, const ProgramInfo& info)
{
    currentInfo() = info;
    quitStatus() = 0;
}

Application::~Application() = default;

int Application::run()
{
    return std::exchange(quitStatus(), 0);
}

void Application::quit(int status)
{
    quitStatus() = status;
}

const ProgramInfo& Application::info()
{
    return currentInfo();
}

} // namespace platform
