// skinctl.Skin: the invisible skin object, holding the stored skin it was created with.
#pragma once

#include "platform/dispatch.h"

#include <QByteArray>

namespace skinctl {

class Skin : public platform::Dispatch {
public:
    // The one call the object answers: dress a window, given its handle as an I4.
    static constexpr std::int32_t applyDispid = 0x60020006;

    explicit Skin(QByteArray storedSkin) : storedSkin_(std::move(storedSkin)) {}

    const QByteArray& storedSkin() const { return storedSkin_; }

    // applyDispid with one I4 window handle decodes the stored skin and puts it on that
    // window; a window already wearing a skin is left as it is. Anything else is refused
    // with the platform's error for it.
    platform::InvokeResult invoke(std::int32_t dispid,
                                  const std::vector<platform::Variant>& args) override;

private:
    QByteArray storedSkin_;
};

} // namespace skinctl
