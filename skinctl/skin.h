// skinctl.Skin: the invisible skin object, holding the stored skin it was created with.
#pragma once

#include "platform/dispatch.h"

#include <cstdint>
#include <span>
#include <vector>

namespace skinctl {

class Skin : public platform::Dispatch {
public:
    // The one call the object answers: dress a window, given its handle as an I4.
    static constexpr std::int32_t applyDispid = 0x60020006;

    // Stored bytes that last the whole run, such as a stored resource: read in place.
    explicit Skin(std::span<const std::uint8_t> stored) : stored_(stored) {}
    // Bytes of the object's own.
    explicit Skin(std::vector<std::uint8_t> owned) : owned_(std::move(owned)), stored_(owned_) {}

    std::span<const std::uint8_t> storedSkin() const { return stored_; }

    // applyDispid with one I4 window handle decodes the stored skin and puts it on that
    // window; a window already wearing a skin is left as it is. Anything else is refused
    // with the platform's error for it.
    platform::InvokeResult invoke(std::int32_t dispid,
                                  const std::vector<platform::Variant>& args) override;

private:
    std::vector<std::uint8_t> owned_;
    std::span<const std::uint8_t> stored_;
};

} // namespace skinctl
