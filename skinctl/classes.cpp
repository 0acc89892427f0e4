/*
 * Gives the platform one factory for each of two class names.
 */
#include "skinctl/classes.h"

#include "platform/class_registry.h"
#include "skinctl/skin.h"
#include "skinctl/skin_label.h"

namespace skinctl {

void registerClasses()
{
    // The label is a widget, built from the design's stored settings and the client area.
    platform::registerClass(
        QStringLiteral("skinctl.SkinLabel"),
        [](const platform::ControlDesign& design, const QByteArray&, QWidget* clientArea) {
            return platform::OutsideControl{new SkinLabel(design.stored, clientArea), {}};
        });
    // A skin shows no widget: the pointer is null and the shared object, built from the stored
    // bytes, stands alone.
    platform::registerClass(
        QStringLiteral("skinctl.Skin"),
        [](const platform::ControlDesign&, const QByteArray& storedData, QWidget*) {
            return platform::OutsideControl{nullptr, std::make_shared<Skin>(storedData)};
        });
}

} // namespace skinctl
