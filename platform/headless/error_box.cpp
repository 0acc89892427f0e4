// The report of an untrapped run-time error where there is no screen: standard error.
#include "platform/application.h"
#include "platform/error_report.h"
#include "platform/utf8.h"

#include <cstdio>

namespace platform {

void showErrorBox(const RuntimeError& error, Form*)
{
    std::fprintf(stderr, "%s: %s\n", toUtf8(Application::info().name).c_str(), error.what());
}

} // namespace platform
