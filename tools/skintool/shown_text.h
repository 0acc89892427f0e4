// Text that came from a file or a command line (names, captions, paths), made safe to
// print in a message: it stays on one line, cannot cut the message short, and cannot
// reorder what follows it on the terminal.
#pragma once

#include <QString>
#include <QStringView>

namespace skintool {

// `text` with NUL, control characters, line and paragraph separators, bidirectional
// controls and lone surrogates written as \n, \r, \t or \uXXXX, and with `\` and `"`
// escaped so that the escapes cannot be mistaken for the text.
QString escaped(QStringView text);

// escaped(text) between double quotes.
QString quoted(QStringView text);

} // namespace skintool
