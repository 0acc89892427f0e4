/*
 * Derives the title's font from the window's, swapping in the stored family where it registers.
 */
#include "skinctl/qt/title_font.h"

#include "platform/qt/stored_font.h"
#include "skinctl/qt/caption_font.h"

namespace skinctl::qt {

QString titleFontFamily()
{
    // Static, so registration runs once and an empty result is remembered too.
    static const QString family = platform::qt::registerStoredFont(titleFontResource);
    return family;
}

QFont titleFont(const QFont& windowFont)
{
    QFont font = windowFont;
    if (const QString family = titleFontFamily(); !family.isEmpty())
        font.setFamily(family);
    font.setBold(true);
    return captionLook(font);
}

} // namespace skinctl::qt
