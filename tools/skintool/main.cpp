// skintool: inspects, checks, unpacks, repacks and renders a persisted skin.
//
// The command line follows the GNU conventions: options before or after the operands,
// "--opt=value" or "--opt value", unique prefixes of long options, "--" to end the
// options, and usage errors told in one line with a pointer to --help.
#include "commands.h"
#include "shown_text.h"
#include "skin_files.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <optional>

namespace {

using namespace skintool;

struct Option {
    const char* name;  // without the leading "--"
    const char* value; // the value's name in the help; nullptr for a switch
    const char* help;  // one line, at most 50 columns
};

constexpr Option helpOption{"help", nullptr, "show this help, or the command's, and exit"};
constexpr Option versionOption{"version", nullptr, "show the version and exit"};
constexpr Option imagesOption{"images", "DIR", "read the images from DIR, not DESCRIPTION's folder"};
constexpr Option sizeOption{"size", "WxH", "draw W by H pixels, each 1 to 8192"};
constexpr const Option* allOptions[] = {&helpOption, &versionOption, &imagesOption, &sizeOption};

struct CommandLine {
    const char* name;
    const char* operands; // the operands' names, separated by spaces
    const Option* option; // the command's own option, if it has one
    const char* summary;  // one line for the overview, at most 50 columns
    const char* details;  // its own help, lines of at most 79 columns
    const char* activity; // what it is doing with its operands %1 and %2, for a message
    int (*run)(const QStringList& arguments);
};

constexpr CommandLine commands[] = {
    {"check", "FILE", nullptr, "check the skin stored in FILE",
     "Reads and validates the skin stored in FILE. Prints nothing when it is sound;\n"
     "otherwise exits with status 1 and prints the reason, with the byte offset where\n"
     "reading failed.\n",
     "reading %1", check},
    {"dump", "FILE DIR", nullptr, "unpack FILE into DIR/skin.json and its images",
     "Writes the description of the skin stored in FILE to DIR/skin.json and each of\n"
     "its images into DIR under the image's own name, all of them or none.\n",
     "unpacking %1 into %2", dump},
    {"pack", "DESCRIPTION OUT", &imagesOption, "build the skin OUT from DESCRIPTION",
     "Builds the skin described by DESCRIPTION, with the images it names, and writes\n"
     "it to OUT. The images are read from the folder of DESCRIPTION unless --images\n"
     "names another. Packing what dump wrote gives back the same bytes.\n",
     "packing %1 into %2", pack},
    {"render", "FILE OUT.png", &sizeOption, "draw FILE's preview window into OUT.png",
     "Draws the skin stored in FILE on its preview window, at the skin's preview size\n"
     "unless --size gives another, and writes the picture to OUT.png. Needs no\n"
     "display, but fonts for the captions.\n",
     "rendering %1 into %2", render},
};

const CommandLine* findCommand(const QString& name)
{
    for (const auto& c : commands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

QString gnuQuoted(const QString& text) { return '\'' + escaped(text) + '\''; }

void print(const QString& text, std::FILE* to) { std::fputs(text.toLocal8Bit().constData(), to); }

QString optionSynopsis(const Option& o) { return QStringLiteral("--%1 %2").arg(o.name, o.value); }

QString usageOf(const CommandLine& c)
{
    QString usage = QStringLiteral("skintool ") + c.name;
    if (c.option) usage += " [" + optionSynopsis(*c.option) + ']';
    return usage + ' ' + c.operands;
}

// "  left" padded to the column where the help text starts.
QString row(const QString& left, const char* help)
{
    constexpr int column = 26;
    QString line = "  " + left;
    line += line.size() < column ? QString(column - line.size(), ' ') : QStringLiteral("\n") + QString(column, ' ');
    return line + help + '\n';
}

QString optionRows(std::initializer_list<const Option*> options)
{
    QString rows;
    for (const Option* o : options) {
        if (o == &helpOption) rows += row("-h, --help", o->help);
        else rows += row(o->value ? optionSynopsis(*o) : QStringLiteral("--") + o->name, o->help);
    }
    return rows;
}

QString trailer()
{
    return QStringLiteral("Exit status: 0 done, 1 invalid input or a failed file, 2 wrong usage.\n"
                          "See skintool(1) for every limit and refusal. Report faults to\n"
                          "<zahlawiya@example.org>; home page: <https://example.org/zahlawiya>.\n");
}

QString overview()
{
    QString text = QStringLiteral("Usage: skintool COMMAND [OPTION]... OPERAND...\n"
                                  "Checks, unpacks, repacks and renders the calculator's stored skins.\n\n"
                                  "Commands:\n");
    for (const auto& c : commands) text += row(QStringLiteral("%1 %2").arg(c.name, c.operands), c.summary);
    text += row(QStringLiteral("help [COMMAND]"), "show this help, or COMMAND's");
    text += QStringLiteral("\nOptions of pack:\n") + optionRows({&imagesOption});
    text += QStringLiteral("Options of render:\n") + optionRows({&sizeOption});
    text += QStringLiteral("Options of every command:\n") + optionRows({&helpOption, &versionOption});
    text += QStringLiteral(
                "\nFiles read must be regular files of at most %1 MiB for a stream, %2 MiB for\n"
                "an image and %3 MiB for a description. Outputs are written whole or not at\n"
                "all, and replace only a regular file.\n\n")
                .arg(maxStreamFileBytes / mebibyte)
                .arg(maxImageFileBytes / mebibyte)
                .arg(maxDescriptionFileBytes / mebibyte);
    return text + trailer();
}

QString helpOf(const CommandLine& c)
{
    QString text = "Usage: " + usageOf(c) + "\n\n" + c.details + "\nOptions:\n";
    text += c.option ? optionRows({c.option, &helpOption}) : optionRows({&helpOption});
    return text + '\n' + trailer();
}

QString version()
{
    return QStringLiteral("skintool (zahlawiya) " SKINTOOL_VERSION "\n"
                          "Copyright (C) 2026 The Zahlawiya team\n"
                          "Licence: MIT (Expat). This is free software: you may use, change and\n"
                          "share it. There is NO WARRANTY, to the extent permitted by law.\n");
}

struct Parsed {
    enum class Action { run, help, version } action = Action::run;
    QStringList operands; // the command's name first
    std::optional<QString> images, size;
    QString error; // a usage error, when not empty
};

// The long option `name` stands for: its whole name, or a prefix of no other.
const Option* findOption(const QString& name)
{
    const Option* found = nullptr;
    for (const Option* o : allOptions) {
        const QLatin1String full(o->name);
        if (name == full) return o;
        if (!name.isEmpty() && full.startsWith(name)) {
            if (found) return nullptr;
            found = o;
        }
    }
    return found;
}

// Reads the options in order; the first --help or --version ends the reading, as a
// usage error does.
Parsed parse(const QStringList& arguments)
{
    Parsed p;
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!options || a == "-" || !a.startsWith('-')) {
            p.operands << a;
        } else if (a == "--") {
            options = false;
        } else if (a.startsWith("--")) {
            const qsizetype equals = a.indexOf('=');
            const QString name = a.mid(2, equals < 0 ? -1 : equals - 2);
            const Option* o = findOption(name);
            if (!o) {
                p.error = "unrecognized option " + gnuQuoted(a);
                return p;
            }
            const QString shown = gnuQuoted(QStringLiteral("--") + o->name);
            if (!o->value) {
                if (equals >= 0) p.error = "option " + shown + " doesn't allow an argument";
                else p.action = o == &helpOption ? Parsed::Action::help : Parsed::Action::version;
                return p;
            }
            QString value;
            if (equals >= 0) {
                value = a.mid(equals + 1);
            } else if (++i < arguments.size()) {
                value = arguments[i];
            } else {
                p.error = "option " + shown + " requires an argument";
                return p;
            }
            (o == &imagesOption ? p.images : p.size) = value;
        } else {
            // Short options: -h is the only one, and may be repeated (-hh).
            for (const QChar c : a.mid(1)) {
                if (c != 'h') {
                    p.error = "invalid option -- " + gnuQuoted(QString(c));
                    return p;
                }
            }
            p.action = Parsed::Action::help;
            return p;
        }
    }
    return p;
}

int usageError(const QString& message)
{
    complain(message);
    std::fputs("Try 'skintool --help' for more information.\n", stderr);
    return exitUsage;
}

// The help `operands` (after "help", or before --help) ask for.
int showHelp(const QStringList& operands)
{
    if (operands.isEmpty() || operands[0] == "help") {
        print(overview(), stdout);
        return exitOk;
    }
    const CommandLine* c = findCommand(operands[0]);
    if (!c) return usageError("unknown command " + gnuQuoted(operands[0]));
    print(helpOf(*c), stdout);
    return exitOk;
}

// What the command gets: its option in the "--name value" form, then the operands. An
// operand that looks like an option gets "./" before it, which names the same file.
QStringList commandArguments(const CommandLine& c, const Parsed& p)
{
    QStringList arguments;
    const std::optional<QString>& value = c.option == &imagesOption ? p.images : p.size;
    if (c.option && value) arguments << QStringLiteral("--") + c.option->name << *value;
    for (const QString& operand : p.operands.mid(1)) arguments << (operand.startsWith('-') ? "./" + operand : operand);
    return arguments;
}

// Qt's own notes (a missing runtime folder, font or plugin chatter) are not the user's
// business; skintool says what went wrong itself. What Qt cannot go on from (its platform
// failing to load when memory is short) ends the run as a failure, in one line, rather
// than by an abort.
void quietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) return;
    print("skintool: " + message.section('\n', 0, 0) + '\n', stderr);
    std::_Exit(exitInvalid);
}

int runCommandLine(const QStringList& arguments, const char* program)
{
    const Parsed p = parse(arguments);
    if (!p.error.isEmpty()) return usageError(p.error);
    if (p.action == Parsed::Action::version) {
        print(version(), stdout);
        return exitOk;
    }
    if (p.action == Parsed::Action::help) return showHelp(p.operands);
    if (p.operands.isEmpty()) return usageError(QStringLiteral("missing command"));

    const QString& name = p.operands[0];
    const QStringList given = p.operands.mid(1);
    if (name == "help") {
        if (given.size() > 1) return usageError("extra operand " + gnuQuoted(given[1]));
        return showHelp(given);
    }
    const CommandLine* c = findCommand(name);
    if (!c) return usageError("unknown command " + gnuQuoted(name));
    for (const Option* o : {&imagesOption, &sizeOption}) {
        if (o != c->option && (o == &imagesOption ? p.images : p.size))
            return usageError(QStringLiteral("option '--%1' is not an option of %2").arg(o->name, c->name));
    }
    const QStringList wanted = QString(c->operands).split(' ');
    if (given.isEmpty()) return usageError(QStringLiteral("missing operand"));
    if (given.size() < wanted.size())
        return usageError(QStringLiteral("missing %1 operand after %2").arg(wanted[given.size()], gnuQuoted(given.last())));
    if (given.size() > wanted.size()) return usageError("extra operand " + gnuQuoted(given[wanted.size()]));

    // Only render draws text, which needs fonts and so the GUI application. It draws into
    // an image, so it takes the offscreen platform whatever the environment names, and no
    // platform theme, whose fonts would make the picture depend on the desktop.
    int argc = 1;
    char* argv[] = {const_cast<char*>(program), nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (c->run == render) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("QT_QPA_PLATFORMTHEME");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    try {
        const int status = c->run(commandArguments(*c, p));
        if (status == exitUsage) std::fputs("Try 'skintool --help' for more information.\n", stderr);
        return status;
    } catch (const std::bad_alloc&) {
        // One placeholder an operand, filled in one pass so that a name cannot fill another.
        const QString activity = given.size() == 1 ? QString(c->activity).arg(shownPath(given[0]))
                                                   : QString(c->activity).arg(shownPath(given[0]), shownPath(given[1]));
        complain(QStringLiteral("%1: out of memory while %2").arg(c->name, activity));
        return exitInvalid;
    } catch (const std::exception& e) {
        // Every failure the commands know of is reported by them; this is for the others.
        complain(QStringLiteral("%1: %2").arg(c->name, QString::fromLocal8Bit(e.what())));
        return exitInvalid;
    }
}

} // namespace

namespace skintool {
void complain(const QString& message) { print("skintool: " + message + '\n', stderr); }
} // namespace skintool

int main(int argc, char** argv)
try {
    qInstallMessageHandler(quietToolkit);
    // The arguments are read here rather than from Qt's application, which would take
    // its own options (-platform, -reverse and the like) out of them.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return runCommandLine(arguments, argv[0]);
} catch (const std::bad_alloc&) {
    std::fputs("skintool: out of memory\n", stderr);
    return exitInvalid;
} catch (...) {
    std::fputs("skintool: failed for an unknown reason\n", stderr);
    return exitInvalid;
}
