#include "platform/window_handles.h"

#include <unordered_map>

namespace platform {
namespace {

struct Registry {
    std::unordered_map<std::int32_t, Form*> windows;
    std::int32_t next = 0x00010000; // never 0, which reads as "no window"
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

std::int32_t registerWindow(Form* form)
{
    Registry& r = registry();
    const std::int32_t handle = r.next;
    r.next += 4;
    r.windows.emplace(handle, form);
    return handle;
}

void unregisterWindow(std::int32_t handle)
{
    registry().windows.erase(handle);
}

Form* windowFromHandle(std::int32_t handle)
{
    const auto& windows = registry().windows;
    const auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second;
}

} // namespace platform
