#include "platform/win32/unicode_clipboard.h"

#include <algorithm>
#include <cstring>

namespace platform::win32 {
namespace {

// Another program may hold the clipboard open for a moment: a few short tries.
bool openClipboard(HWND owner)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (OpenClipboard(owner))
            return true;
        Sleep(10);
    }
    return false;
}

} // namespace

bool putClipboardText(HWND owner, std::u16string_view text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    if (!memory)
        return false;
    auto* to = static_cast<char16_t*>(GlobalLock(memory));
    if (!to) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(to, text.data(), text.size() * sizeof(char16_t));
    to[text.size()] = u'\0';
    GlobalUnlock(memory);
    if (!openClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!placed)
        GlobalFree(memory); // the clipboard owns it only once it took it
    return placed;
}

std::u16string clipboardText(HWND owner)
{
    std::u16string text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard(owner))
        return text;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* from = static_cast<const char16_t*>(GlobalLock(memory))) {
            // Bounded by the block, as a text put there without its NUL is not unknown.
            const std::size_t most = GlobalSize(memory) / sizeof(char16_t);
            text.assign(from, std::find(from, from + most, u'\0'));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

bool clipboardHasText()
{
    return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

} // namespace platform::win32
