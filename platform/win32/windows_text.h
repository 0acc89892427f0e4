// The platform's UTF-16 texts as the wide-character Windows API takes them: on Windows
// wchar_t is 16 bits, so the two share their code units and need no conversion.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t holds UTF-16");

inline const wchar_t* wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::u16string fromWide(const wchar_t* text, std::size_t length)
{
    return {reinterpret_cast<const char16_t*>(text), length};
}

inline std::u16string fromWide(std::wstring_view text)
{
    return fromWide(text.data(), text.size());
}

// A window's text: a control's caption or content, a window's title.
inline std::u16string windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return fromWide(text);
}

} // namespace platform::win32
