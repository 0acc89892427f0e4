// skinctl's classes on Windows, known to the platform by their class names.
#include "skinctl/classes.h"

#include "platform/class_registry.h"
#include "skinctl/skin.h"
#include "skinctl/win32/skin_label.h"

#include <windows.h>

#include <memory>

namespace skinctl {

void registerClasses()
{
    platform::registerClass(
        u"skinctl.SkinLabel",
        [](const platform::ControlDesign& design, std::span<const std::uint8_t>,
           platform::NativeControl clientArea) {
            return platform::OutsideControl{
                win32::createSkinLabel(design.stored, static_cast<HWND>(clientArea)), {}};
        });
    // The platform hands the object out through COM's IDispatch.
    platform::registerClass(
        u"skinctl.Skin",
        [](const platform::ControlDesign&, std::span<const std::uint8_t> storedData,
           platform::NativeControl) {
            return platform::OutsideControl{nullptr, std::make_shared<Skin>(storedData)};
        });
}

} // namespace skinctl
