// Keys the form's controls answer as the platform's own controls do, where Qt's defaults
// differ:
//   - Enter (main or keypad) on a focused push button presses it, as Space does. There is
//     still no default button: Enter elsewhere presses nothing.
//   - The keypad's decimal key in a text box types ".", the separator the text-to-number
//     conversion reads, whatever the keyboard layout puts on it (a comma on many).
#pragma once

class QWidget;

namespace platform::qt {

// Applies both to every push button and text box under `window` at the time of the call.
void installControlKeys(QWidget* window);

} // namespace platform::qt
