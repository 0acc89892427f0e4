// The report of an untrapped run-time error. Replaceable, so that tests need not block
// on a modal box.
#pragma once

#include "platform/runtime_error.h"

#include <functional>

namespace platform {

class Form;

// owner: the window whose handler raised the error, or null.
using ErrorReporter = std::function<void(const RuntimeError& error, Form* owner)>;

// Installs a reporter and returns the one it replaces; an empty one restores the box.
ErrorReporter setErrorReporter(ErrorReporter reporter);

void reportError(const RuntimeError& error, Form* owner);

// The real report, each backend's own: a modal warning box, right to left, titled with the
// owner's caption (the program's display name without an owner), one button "موافق".
void showErrorBox(const RuntimeError& error, Form* owner);

} // namespace platform
