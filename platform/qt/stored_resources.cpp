// Stored resources are Qt resources under ":/", embedded uncompressed so that they can be
// read in place.
#include "platform/stored_resources.h"

#include "platform/qt/form_widgets.h"

#include <QByteArray>
#include <QResource>

#include <map>
#include <string>

namespace platform {

std::span<const std::uint8_t> storedResource(std::u16string_view name)
{
    if (name.empty())
        return {};
    const QResource resource(QStringLiteral(":/") + qt::toQString(name));
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return {reinterpret_cast<const std::uint8_t*>(resource.data()),
                static_cast<std::size_t>(resource.size())};
    // A compressed one is unpacked once and kept, so the bytes last the run as promised.
    static std::map<std::u16string, QByteArray, std::less<>> unpacked;
    auto found = unpacked.find(name);
    if (found == unpacked.end())
        found = unpacked.emplace(std::u16string(name), resource.uncompressedData()).first;
    return {reinterpret_cast<const std::uint8_t*>(found->second.constData()),
            static_cast<std::size_t>(found->second.size())};
}

} // namespace platform
