/*
 * Answers the skin object's single call by checking the request, finding the window, decoding the
 * stored skin and handing the model to dress(). Each step returns its own error, and the window is
 * not touched until dress() runs, so a refused call leaves it as it was.
 */
#include "skinctl/skin.h"

#include "platform/window_handles.h"
#include "skinctl/core/stream.h"
#include "platform/utf8.h"
#include "skinctl/skin_face.h"

#include <string>

namespace skinctl {

using platform::ErrorCode;
using platform::RuntimeError;

namespace {

template <class Number>
std::u16string decimal(Number n)
{
    // std::to_string gives only ASCII digits and perhaps a minus sign, so widening each char
    // yields valid UTF-16.
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

} // namespace

platform::InvokeResult Skin::invoke(std::int32_t dispid, const std::vector<platform::Variant>& args)
{
    if (dispid != applyDispid)
        return platform::memberNotFound(dispid);
    if (args.size() != 1)
        return RuntimeError(ErrorCode::WrongArgumentCount,
                            u"The skin takes one argument, a window handle; " + decimal(args.size())
                                + u" given");
    if (args.front().type() != platform::VariantType::I4)
        return RuntimeError(ErrorCode::TypeMismatch,
                            u"The window handle must be a 32-bit integer");
    const std::int32_t handle = args.front().toInt32();
    platform::Form* form = platform::windowFromHandle(handle);
    if (!form)
        return RuntimeError(ErrorCode::ObjectFailed,
                            u"No window has the handle " + decimal(handle));
    // Success with an empty result, tested before decoding, so repeating the call on a dressed
    // window costs no second decode.
    if (wearsSkin(*form))
        return platform::Variant();

    // Read in place: the images' pixels stay in the stored bytes, which live as long as this
    // object and so outlast the window (the form destroys its widgets first).
    Result<SkinModel> model = readSkinInPlace(stored_);
    if (!model)
        return RuntimeError(ErrorCode::ObjectFailed,
                            u"The stored skin cannot be read: " + platform::fromUtf8(model.error().message)
                                + u" (at byte " + decimal(model.error().offset) + u")");
    // The model is moved away here, so it must not be read after this call, even when it fails.
    if (!dress(*form, std::move(*model)))
        return RuntimeError(ErrorCode::ObjectFailed, u"The stored skin has no window element");
    return platform::Variant();
}

} // namespace skinctl
