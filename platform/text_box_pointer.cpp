/*
 * Turns button events into model calls, remembering between them whether a drag is on and where
 * and when the last double click fell.
 */
#include "platform/text_box_pointer.h"

#include "platform/text_box_model.h"

#include <cstdlib>

namespace platform {

bool TextBoxPointer::press(TextBoxModel& model, std::size_t position, PointerPlace at, std::int64_t timeMs,
                           bool extend, const ClickSettings& settings)
{
    const bool thirdClick = lastDoubleClick_ && timeMs - lastDoubleClick_->second <= settings.intervalMs
        && std::abs(at.x - lastDoubleClick_->first.x) <= settings.slopX
        && std::abs(at.y - lastDoubleClick_->first.y) <= settings.slopY;
    // Each press uses up the remembered double click, so the press after a select-all places the
    // cursor again unless another double click comes between.
    lastDoubleClick_.reset();
    if (thirdClick) {
        model.selectAll();
        dragging_ = false;
        return false;
    }
    model.moveTo(position, extend);
    dragging_ = true;
    return true;
}

void TextBoxPointer::doubleClick(TextBoxModel& model, std::size_t position, PointerPlace at, std::int64_t timeMs)
{
    model.selectWordAt(position);
    lastDoubleClick_ = {at, timeMs};
}

bool TextBoxPointer::drag(TextBoxModel& model, std::size_t position)
{
    if (!dragging_)
        return false;
    // Extending keeps the anchor that press() left.
    model.moveTo(position, true);
    return true;
}

} // namespace platform
