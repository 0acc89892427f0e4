// skinctl's classes on Windows: the label drawn by the form's client area, the skin object as the
// toolkit-free one (the form hands its calls over COM's IDispatch).
#include "skinctl/classes.h"

#include "platform/class_registry.h"
#include "skinctl/skin.h"
#include "skinctl/win32/skin_label.h"

namespace skinctl {

void registerClasses()
{
    platform::registerClass(u"skinctl.SkinLabel",
                            [](const platform::ControlDesign& design, std::span<const std::uint8_t>,
                               platform::NativeControl) {
                                return platform::OutsideControl{nullptr, {}, win32::createSkinLabel(design)};
                            });
    platform::registerClass(u"skinctl.Skin",
                            [](const platform::ControlDesign&, std::span<const std::uint8_t> storedData,
                               platform::NativeControl) {
                                return platform::OutsideControl{nullptr, std::make_shared<Skin>(storedData)};
                            });
}

} // namespace skinctl
