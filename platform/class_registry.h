// Outside classes, registered by name by the libraries that provide them.
#pragma once

#include "platform/design.h"
#include "platform/dispatch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

// A backend's own object for a control or its parent, passed through untouched: a QWidget*
// on Qt, an HWND on Windows. Only the backend and the class's own face look inside.
using NativeControl = void*;

// A control that its form draws as part of its own client area, with no window of its own:
// windows cost the start dearly on some systems, and a display-only control needs none. The
// backend's face of the class says what it can do.
class DrawnControl {
public:
    virtual ~DrawnControl() = default;
};

struct OutsideControl {
    NativeControl control = nullptr; // a child of the client area; null for objects without place
    std::shared_ptr<Dispatch> automation; // null when the class answers no calls
    std::shared_ptr<DrawnControl> drawn; // set instead of `control` for a control drawn by its form
};

// storedData: the bytes of the design's data resource, empty when it names none; they stay
// readable for the whole run.
using ClassFactory = std::function<OutsideControl(const ControlDesign& design,
                                                  std::span<const std::uint8_t> storedData,
                                                  NativeControl clientArea)>;

void registerClass(std::u16string_view className, ClassFactory factory);

// Raises ClassNotRegistered when no library registered the class.
OutsideControl createOutside(const ControlDesign& design, std::span<const std::uint8_t> storedData,
                             NativeControl clientArea);

} // namespace platform
