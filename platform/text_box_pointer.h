// What the left mouse button does in a text box, once for every face: a press places the
// cursor (Shift extends the selection) and starts a drag that extends it; a double click
// selects the word under the pointer; a press soon after a double click, near it, selects
// everything. A face passes the model position under the pointer, the pointer's place in
// its own pixels and the event's time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

class TextBoxModel;

struct PointerPlace {
    std::int32_t x = 0, y = 0;
};

// The desktop's double-click settings, as the face reads them from its toolkit.
struct ClickSettings {
    std::int64_t intervalMs = 500;
    std::int32_t slopX = 2, slopY = 2; // how far a further click may stray, either way
};

class TextBoxPointer {
public:
    // True when the press started a drag (the face then keeps the pointer until release).
    bool press(TextBoxModel& model, std::size_t position, PointerPlace at, std::int64_t timeMs, bool extend,
               const ClickSettings& settings);
    void doubleClick(TextBoxModel& model, std::size_t position, PointerPlace at, std::int64_t timeMs);
    // While the button is held after a press: extends the selection; false when no drag is on.
    bool drag(TextBoxModel& model, std::size_t position);
    // The button let go, or the pointer taken away from the box.
    void release() { dragging_ = false; }
    bool dragging() const { return dragging_; }

private:
    bool dragging_ = false;
    std::optional<std::pair<PointerPlace, std::int64_t>> lastDoubleClick_;
};

} // namespace platform
