#include "platform/class_registry.h"

#include <QHash>

namespace platform {
namespace {

QHash<QString, ClassFactory>& classes()
{
    static QHash<QString, ClassFactory> registered;
    return registered;
}

} // namespace

void registerClass(const QString& className, ClassFactory factory)
{
    classes().insert(className, std::move(factory));
}

OutsideControl createOutside(const ControlDesign& design, const QByteArray& storedData,
                             QWidget* clientArea)
{
    const auto found = classes().constFind(design.className);
    if (found == classes().constEnd())
        throw RuntimeError(ErrorCode::ClassNotRegistered,
                           QStringLiteral("Cannot create %1: class %2 is not registered")
                               .arg(design.name, design.className));
    return (*found)(design, storedData, clientArea);
}

} // namespace platform
