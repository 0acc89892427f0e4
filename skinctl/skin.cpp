#include "skinctl/skin.h"

#include "platform/form.h"
#include "platform/window_handles.h"
#include "skinctl/core/stream.h"
#include "skinctl/skinned_window.h"

#include <span>

namespace skinctl {

using platform::ErrorCode;
using platform::RuntimeError;

platform::InvokeResult Skin::invoke(std::int32_t dispid, const std::vector<platform::Variant>& args)
{
    if (dispid != applyDispid)
        return platform::memberNotFound(dispid);
    if (args.size() != 1)
        return RuntimeError(ErrorCode::WrongArgumentCount,
                            QStringLiteral("The skin takes one argument, a window handle; %1 given")
                                .arg(args.size()));
    if (args.front().type() != platform::VariantType::I4)
        return RuntimeError(ErrorCode::TypeMismatch,
                            QStringLiteral("The window handle must be a 32-bit integer"));
    const std::int32_t handle = args.front().toInt32();
    platform::Form* form = platform::windowFromHandle(handle);
    if (!form)
        return RuntimeError(ErrorCode::ObjectFailed,
                            QStringLiteral("No window has the handle %1").arg(handle));
    if (SkinnedWindow::of(form->window()))
        return platform::Variant();

    // Read in place: the images' pixels stay in the stored bytes, which live as long as this
    // object and so outlast the window (the form destroys its widgets first).
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(storedSkin_.constData()),
                          static_cast<std::size_t>(storedSkin_.size()));
    Result<SkinModel> model = readSkinInPlace(bytes);
    if (!model)
        return RuntimeError(ErrorCode::ObjectFailed,
                            QStringLiteral("The stored skin cannot be read: %1 (at byte %2)")
                                .arg(QString::fromStdString(model.error().message))
                                .arg(model.error().offset));
    if (!draw::windowElement(*model))
        return RuntimeError(ErrorCode::ObjectFailed,
                            QStringLiteral("The stored skin has no window element"));
    new SkinnedWindow(*form, std::move(*model));
    return platform::Variant();
}

} // namespace skinctl
