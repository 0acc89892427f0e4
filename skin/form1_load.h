// The Load handler of Form1: hands the window's handle to the skin object Skin1.
#pragma once

namespace platform {
class Form;
}

namespace skin {

// Raises the platform's run-time error when the handle cannot be read, Skin1 is missing
// or the call fails.
void form1Load(platform::Form& form);

} // namespace skin
