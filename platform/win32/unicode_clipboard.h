// The clipboard's text as CF_UNICODETEXT, for the text boxes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

// Puts `text` on the clipboard in place of what it held; false when the clipboard could not
// be had (another program holding it open) or the memory not allocated.
bool putClipboardText(HWND owner, std::u16string_view text);

// The clipboard's text up to its first NUL, or empty when it holds none.
std::u16string clipboardText(HWND owner);

bool clipboardHasText();

} // namespace platform::win32
