// File names are bytes, and need not be UTF-8. skintool carries them in QString without
// losing any: valid UTF-8 as its characters, and each byte that is not part of valid
// UTF-8 as the lone surrogate U+DC80 to U+DCFF (which valid UTF-8 never yields), turned
// back into that byte where the name meets the system.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <string>

namespace skintool {

QString nameFromBytes(QByteArrayView bytes);
std::string bytesOfName(const QString& name);

// The command line after the program's name, each argument as nameFromBytes gives it.
QStringList commandLine(int argc, const char* const* argv);

// The name as messages show it: escaped (shown_text.h), with a byte that is not UTF-8
// written as \xFF.
QString shownName(const QString& name);

} // namespace skintool
