/*
 * Matches the command line against two exact words and hands back the text to print, or nullopt so
 * that the caller carries on and opens its window.
 */
#include "app/command_line.h"

#include <string_view>

namespace app {
namespace {

// The build's project version, passed in by the build.
constexpr char16_t version[] = u"" ZAHLAWIYA_VERSION;

constexpr char16_t help[] =
    u"Usage: zahlawiya [--help | --version]\n"
    u"\n"
    u"An Arabic calculator for two numbers, in one window titled \"الحاسبة الزهلوفية\":\n"
    u"type a first and a second number, press جمع (add), طرح (subtract), ضرب (multiply)\n"
    u"or قسمة (divide) and read the result; مسح clears the boxes and خروج ends the program.\n"
    u"\n"
    u"  --help     show this help and exit\n"
    u"  --version  show the version and exit\n"
    u"\n"
    u"Any other arguments are ignored. The manual page zahlawiya(1) tells the rest.\n";

} // namespace

std::optional<std::u16string> commandLineAnswer(int argc, const char* const* argv)
{
    // argv[0] is the program's name, so 2 means exactly one argument and argv[1] can be read. With
    // "--help --version" argc is 3 and neither is answered.
    if (argc != 2)
        return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == "--help")
        return std::u16string(help);
    if (argument == "--version")
        return u"zahlawiya " + std::u16string(version) + u"\n";
    return std::nullopt;
}

} // namespace app
