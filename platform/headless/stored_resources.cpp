// Stored resources of the backend of records: what the program (or test) stored by name.
#include "platform/headless/form_records.h"
#include "platform/stored_resources.h"

#include <map>
#include <vector>

namespace platform {
namespace {

std::map<std::u16string, std::vector<std::uint8_t>, std::less<>>& resources()
{
    static std::map<std::u16string, std::vector<std::uint8_t>, std::less<>> stored;
    return stored;
}

} // namespace

void headless::storeResource(std::u16string_view name, std::span<const std::uint8_t> bytes)
{
    resources()[std::u16string(name)].assign(bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> storedResource(std::u16string_view name)
{
    const auto found = resources().find(name);
    if (found == resources().end())
        return {};
    return found->second;
}

} // namespace platform
