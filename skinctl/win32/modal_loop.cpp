/*
 * Pumps the thread's messages through `take` until `running` turns false, which is tested only
 * between messages, so a change that comes without a message goes unnoticed until the next one
 * arrives.
 */
#include "skinctl/win32/modal_loop.h"

#include "platform/win32/message_loop.h"

namespace skinctl::win32 {

void runModalLoop(const std::function<bool()>& running, const std::function<bool(const MSG&)>& take)
{
    MSG message;
    while (running()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        // Zero means WM_QUIT and -1 a failure; both end the loop, but only the quit is passed on,
        // with its exit code.
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (take(message))
            continue;
        switch (message.message) {
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR:
            continue;
        default:
            platform::win32::dispatchMessage(message);
        }
    }
}

} // namespace skinctl::win32
