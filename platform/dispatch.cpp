/*
 * Turns the error value that an invoke returns into an exception, and builds the error for unknown
 * identifiers.
 */
#include "platform/dispatch.h"

#include <cstdio>

namespace platform {

Variant callMethod(Dispatch& object, std::int32_t dispid, const std::vector<Variant>& args)
{
    InvokeResult result = object.invoke(dispid, args);
    if (auto* error = std::get_if<RuntimeError>(&result))
        throw *error;
    return std::get<Variant>(result);
}

RuntimeError memberNotFound(std::int32_t dispid)
{
    // Eight digits and the terminator; the unsigned cast makes -1 print as ffffffff.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(static_cast<std::uint32_t>(dispid)));
    return RuntimeError(ErrorCode::MemberNotFound,
                        u"Object has no method with dispatch identifier 0x"
                            + std::u16string(hex, hex + 8));
}

} // namespace platform
