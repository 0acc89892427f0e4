// The six commands of the calculator window, one per button.
#pragma once

namespace platform {
class Form;
}

namespace calculator {

// Binds Command1 to Command6's Click to add, subtract, multiply, divide, clear and exit.
void bindCommands(platform::Form& form1);

} // namespace calculator
