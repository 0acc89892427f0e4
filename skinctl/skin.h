// skinctl.Skin: the invisible skin object, holding the stored skin it was created with.
#pragma once

#include "platform/dispatch.h"

#include <QByteArray>

namespace skinctl {

class Skin : public platform::Dispatch {
public:
    explicit Skin(QByteArray storedSkin) : storedSkin_(std::move(storedSkin)) {}

    const QByteArray& storedSkin() const { return storedSkin_; }

    platform::InvokeResult invoke(std::int32_t dispid,
                                  const std::vector<platform::Variant>& args) override;

private:
    QByteArray storedSkin_;
};

} // namespace skinctl
