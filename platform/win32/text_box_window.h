// The form's text box on Windows: a window of our own over the toolkit-free box model.
//
// It turns the keyboard, the mouse, the input method, the clipboard and the messages other
// programs send an edit box (WM_SETTEXT, WM_GETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL,
// WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO, EM_UNDO, EM_CANUNDO) into the model's calls,
// and draws only the slice of the text that can show, shaped by Uniscribe in the reading
// order its style asks for (WS_EX_RTLREADING), aligned by ES_LEFT, ES_CENTER or ES_RIGHT.
//
// Its colours are asked of the parent with WM_CTLCOLOREDIT, as an edit box asks, and its
// border is its non-client area's, so a skin dresses it as it would dress an edit box.
#pragma once

#include "platform/text_box_model.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

inline constexpr wchar_t textBoxClass[] = L"ZahlawiyaTextBox";

// A box as a child of `parent`, with the style and extended style of an edit box.
HWND createTextBox(HWND parent, int id, const RECT& place, DWORD style, DWORD exStyle);

bool isTextBox(HWND window);

// The box's model, for reading its text; null for another window.
const TextBoxModel* textBoxModel(HWND box);

// A program's write of the whole text: one step of undo, the cursor at the end.
void setTextBoxText(HWND box, std::u16string_view text);

// What the last layout shaped: a slice of the text around the cursor, never all of a long
// text.
std::size_t textBoxLaidOutLength(HWND box);

// The name a screen reader gives the box: the caption of the label that names it.
void setTextBoxName(HWND box, std::u16string_view name);
std::u16string textBoxName(HWND box);

} // namespace platform::win32
