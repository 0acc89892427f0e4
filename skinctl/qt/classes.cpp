/*
 * Registers two classes with the platform by name, each with a function that builds it. The
 * label's yields a widget created on the client area and an empty second member; the skin's yields
 * no widget and a shared object built from the stored bytes.
 */
#include "skinctl/classes.h"

#include "platform/class_registry.h"

#include <QWidget>
#include "skinctl/skin.h"
#include "skinctl/qt/skin_label.h"

namespace skinctl {

void registerClasses()
{
    platform::registerClass(
        u"skinctl.SkinLabel",
        [](const platform::ControlDesign& design, std::span<const std::uint8_t>,
           platform::NativeControl clientArea) {
            return platform::OutsideControl{
                new qt::SkinLabel(design.stored, static_cast<QWidget*>(clientArea)), {}};
        });
    platform::registerClass(
        u"skinctl.Skin",
        [](const platform::ControlDesign&, std::span<const std::uint8_t> storedData,
           platform::NativeControl) {
            return platform::OutsideControl{nullptr, std::make_shared<Skin>(storedData)};
        });
}

} // namespace skinctl
