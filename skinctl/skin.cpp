#include "skinctl/skin.h"

namespace skinctl {

platform::InvokeResult Skin::invoke(std::int32_t dispid, const std::vector<platform::Variant>&)
{
    return platform::memberNotFound(dispid);
}

} // namespace skinctl
