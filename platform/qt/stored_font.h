// Faces stored in the program, registered with the toolkit for this program alone.
#pragma once

#include <QString>

#include <string_view>

namespace platform::qt {

// Registers the face stored as `resource`, read in place (the stored bytes last the whole
// run and the toolkit keeps reading its glyphs from them); its family, or empty where the
// program holds no such face or the toolkit refuses it.
QString registerStoredFont(std::u16string_view resource);

// Whether `family` is one of the faces registered so: with no font of the machine's the
// toolkit falls back on them, though they hold only what the program needs them for.
bool isStoredFontFamily(const QString& family);

} // namespace platform::qt
