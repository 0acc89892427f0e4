// Start-up: the platform builds Form1 from its design, raises Load, shows it and runs the
// message loop until the window closes or the exit command ends the program. Only "--help"
// and "--version" are answered first, with no window and no display.
#include "app/command_line.h"
#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/application.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "skin/form1_load.h"
#include "skinctl/classes.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

int main(int argc, char** argv)
{
    const platform::ProgramInfo info{u"zahlawiya", u"الحاسبة الزهلوفية", u"org.example.zahlawiya"};
    if (const std::optional<std::u16string> answer = app::commandLineAnswer(argc, argv)) {
        if (platform::writeToStandardOutput(*answer, info))
            return 0;
        std::fputs("zahlawiya: cannot write to standard output\n", stderr);
        return 1;
    }

    std::unique_ptr<platform::Application> application;
    try {
        application = std::make_unique<platform::Application>(argc, argv, info);
    } catch (const platform::StartFailure& failure) {
        std::fprintf(stderr, "zahlawiya: %s\n", failure.what());
        return 1;
    }

    skinctl::registerClasses();
    std::unique_ptr<platform::Form> form1;
    try {
        form1 = std::make_unique<platform::Form>(calculator::form1Design());
    } catch (const platform::RuntimeError& error) {
        std::fprintf(stderr, "zahlawiya: %s\n", error.what());
        platform::reportError(error, nullptr);
        return 1;
    }
    calculator::bindCommands(*form1);
    form1->bind(u"Form1.Load", skin::form1Load);
    if (!form1->load())
        return 1;
    form1->show();
    return application->run();
}
