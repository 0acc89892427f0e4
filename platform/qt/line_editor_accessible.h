// What screen readers see of a LineEditor: an editable text with the text and editing
// interfaces, as they see a line edit.
#pragma once

namespace platform::qt {

// Installs the interface's factory; once is enough, more calls do nothing.
void installLineEditorAccessible();

} // namespace platform::qt
