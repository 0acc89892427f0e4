// Start-up: the platform builds Form1 from its design, raises Load, shows it and runs the
// message loop until the window closes or the exit command ends the program.
#include "calculator/commands.h"
#include "calculator/form1_design.h"
#include "platform/application.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "skin/form1_load.h"
#include "skinctl/classes.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    platform::Application application(
        argc, argv, {u"zahlawiya", u"الحاسبة الزهلوفية", u"org.example.zahlawiya"});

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
    return application.run();
}
