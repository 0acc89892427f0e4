// Outside classes, registered by name by the libraries that provide them.
#pragma once

#include "platform/design.h"
#include "platform/dispatch.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

struct OutsideControl {
    QWidget* widget = nullptr; // a child of the client area; null for objects without place
    std::shared_ptr<Dispatch> automation; // null when the class answers no calls
};

// storedData: the bytes of the design's data resource, empty when it names none.
using ClassFactory = std::function<OutsideControl(const ControlDesign& design,
                                                  const QByteArray& storedData,
                                                  QWidget* clientArea)>;

void registerClass(const QString& className, ClassFactory factory);

// Raises ClassNotRegistered when no library registered the class.
OutsideControl createOutside(const ControlDesign& design, const QByteArray& storedData,
                             QWidget* clientArea);

} // namespace platform
