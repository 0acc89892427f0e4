// skintool's subcommands. Each lives in a file of its own and gets its operands, in the
// number it takes, after its option as "--name value" when that is given.
#pragma once

#include <QStringList>

namespace skintool {

enum Exit : int {
    exitOk = 0,
    exitInvalid = 1, // the input is not a valid skin or description, or a file failed
    exitUsage = 2,   // the command line is wrong; the caller points to --help
};

int check(const QStringList& arguments);
int dump(const QStringList& arguments);
int pack(const QStringList& arguments);
int render(const QStringList& arguments);

// Prints a line to standard error, prefixed by the program's name.
void complain(const QString& message);

} // namespace skintool
