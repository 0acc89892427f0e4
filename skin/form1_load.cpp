/*
 * Passes the form's window handle as a 32-bit integer to the object Skin1, in a call made by
 * dispatch identifier rather than by method name.
 */
#include "skin/form1_load.h"

#include "platform/dispatch.h"
#include "platform/form.h"

#include <cstdint>

namespace skin {
namespace {

// The skin object's call, known here only by its dispatch identifier.
constexpr std::int32_t skinCallId = 0x60020006;

} // namespace

void form1Load(platform::Form& form)
{
    // Checked before Skin1 is looked up, so a form with handle 0 raises InvalidOperation even when
    // Skin1 is missing as well.
    const std::int32_t handle = form.handle();
    if (handle == 0)
        throw platform::RuntimeError(platform::ErrorCode::InvalidOperation,
                                     u"The window handle of " + form.name() + u" cannot be read");
    std::shared_ptr<platform::Dispatch> skin1 = form.object(u"Skin1");
    if (!skin1)
        throw platform::RuntimeError(platform::ErrorCode::ControlNotFound,
                                     u"No object named Skin1");
    const platform::Variant argument = platform::Variant::fromInt32(handle);
    platform::callMethod(*skin1, skinCallId, {argument});
    skin1.reset();
}

} // namespace skin
