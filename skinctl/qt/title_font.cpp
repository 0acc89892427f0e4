#include "skinctl/qt/title_font.h"

#include "platform/stored_resources.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

namespace skinctl::qt {

QString titleFontFamily()
{
    static const QString family = [] {
        const std::span<const std::uint8_t> bytes = platform::storedResource(titleFontResource);
        if (bytes.empty())
            return QString();
        // Not copied: the stored bytes last the whole run, and the toolkit keeps reading
        // its glyphs from them.
        const QByteArray data =
            QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        const int id = QFontDatabase::addApplicationFontFromData(data);
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

bool isTitleFontFamily(const QString& family)
{
    return family.compare(QStringLiteral(ZAHLAWIYA_TITLE_FONT_FAMILY), Qt::CaseInsensitive) == 0;
}

QFont titleFont(const QFont& windowFont)
{
    QFont font = windowFont;
    if (const QString family = titleFontFamily(); !family.isEmpty())
        font.setFamily(family);
    font.setBold(true);
    return font;
}

} // namespace skinctl::qt
