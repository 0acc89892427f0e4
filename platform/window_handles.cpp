/*
 * Keeps one process-wide map from handle to form; it holds plain pointers, so a form has to be
 * unregistered before it goes.
 */
#include "platform/window_handles.h"

#include <unordered_map>

namespace platform {
namespace {

std::unordered_map<std::int32_t, Form*>& windows()
{
    static std::unordered_map<std::int32_t, Form*> registered;
    return registered;
}

} // namespace

void registerWindow(std::int32_t handle, Form* form)
{
    // A handle registered again resolves to the newer form.
    windows().insert_or_assign(handle, form);
}

void unregisterWindow(std::int32_t handle)
{
    windows().erase(handle);
}

Form* windowFromHandle(std::int32_t handle)
{
    const auto found = windows().find(handle);
    return found == windows().end() ? nullptr : found->second;
}

} // namespace platform
