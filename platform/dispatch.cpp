#include "platform/dispatch.h"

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
    return RuntimeError(ErrorCode::MemberNotFound,
                        QStringLiteral("Object has no method with dispatch identifier 0x%1")
                            .arg(static_cast<std::uint32_t>(dispid), 8, 16, QLatin1Char('0')));
}

} // namespace platform
