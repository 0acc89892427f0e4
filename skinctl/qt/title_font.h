// The face the window's title is drawn in: Amiri Bold, subset and renamed at build time
// (cmake/embedded_fonts.cmake) and stored uncompressed in the program, so the title looks
// the same whatever fonts the machine has, and the system's whole bold face is never
// loaded for one line of text.
#pragma once

#include <QFont>
#include <QString>

#include <string_view>

namespace skinctl::qt {

// The stored resource that holds the face.
inline constexpr std::u16string_view titleFontResource = u"skinctl/title-font.ttf";

// The embedded face's family, registered with the toolkit on the first call, for this
// program alone and read in place; empty when the program holds no such face or the
// toolkit refuses it.
QString titleFontFamily();

// `windowFont` in the embedded bold face at the same size; `windowFont` made bold where
// there is no embedded face.
QFont titleFont(const QFont& windowFont);

} // namespace skinctl::qt
