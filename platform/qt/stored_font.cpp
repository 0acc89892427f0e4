/*
 * Hands stored font bytes to Qt's application font database and keeps the resulting family names
 * in one list for the whole program, which the family check searches.
 */
#include "platform/qt/stored_font.h"

#include "platform/stored_resources.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

namespace platform::qt {
namespace {

QStringList& storedFamilies()
{
    static QStringList families;
    return families;
}

} // namespace

QString registerStoredFont(std::u16string_view resource)
{
    const std::span<const std::uint8_t> bytes = storedResource(resource);
    if (bytes.empty())
        return QString();
    // fromRawData copies nothing: data only points at the stored bytes.
    const QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0)
        return QString();
    // value(0) is empty when the face brought no family, and an empty name is not recorded.
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    if (!family.isEmpty())
        storedFamilies().push_back(family);
    return family;
}

bool isStoredFontFamily(const QString& family)
{
    return storedFamilies().contains(family, Qt::CaseInsensitive);
}

} // namespace platform::qt
