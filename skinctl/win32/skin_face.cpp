// The skin's Windows face. The skinned window (frame, title bar, buttons) is drawn from the
// compositor's buffers, which this face does not use yet: until it does, dressing refuses,
// so that the program reports it and ends rather than show an unskinned window.
#include "skinctl/skin_face.h"

#include "platform/form.h"
#include "platform/runtime_error.h"

namespace skinctl {

bool wearsSkin(const platform::Form&)
{
    return false;
}

bool dress(platform::Form&, SkinModel)
{
    throw platform::RuntimeError(platform::ErrorCode::ObjectFailed,
                                 u"The skin cannot be put on a window on Windows yet");
}

} // namespace skinctl
