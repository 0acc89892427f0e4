/*
 * Keeps one process-wide map from class name to factory: libraries fill it through registerClass,
 * and createOutside looks up a design's class there and runs its factory, so registration must
 * come first.
 */
#include "platform/class_registry.h"

#include <map>
#include <string>

namespace platform {
namespace {

std::map<std::u16string, ClassFactory, std::less<>>& classes()
{
    // Built on first use, so a static initialiser elsewhere can already register a class.
    static std::map<std::u16string, ClassFactory, std::less<>> registered;
    return registered;
}

} // namespace

void registerClass(std::u16string_view className, ClassFactory factory)
{
    // Registering a name again replaces the earlier factory.
    classes().insert_or_assign(std::u16string(className), std::move(factory));
}

OutsideControl createOutside(const ControlDesign& design, std::span<const std::uint8_t> storedData,
                             NativeControl clientArea)
{
    const auto found = classes().find(design.className);
    if (found == classes().end())
        throw RuntimeError(ErrorCode::ClassNotRegistered, u"Cannot create " + design.name + u": class "
                                                              + design.className + u" is not registered");
    return found->second(design, storedData, clientArea);
}

} // namespace platform
