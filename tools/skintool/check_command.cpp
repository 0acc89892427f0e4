/*
 * Reads one skin file and turns success, failure or wrong operand count into exit codes.
 */
#include "commands.h"
#include "skin_files.h"

namespace skintool {

int check(const QStringList& arguments)
{
    if (arguments.size() != 1) return exitUsage;
    QString error;
    if (readSkinFile(arguments[0], &error)) return exitOk;
    complain(error);
    return exitInvalid;
}

} // namespace skintool
