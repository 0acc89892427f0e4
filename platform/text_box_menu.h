// The text box's context menu, one table for both programs: its items in the order shown,
// their Arabic words, and when each is enabled. A face shows the table right to left and
// carries out the chosen action (it owns the clipboard, so cut, copy and paste are its to do).
#pragma once

#include <span>
#include <string_view>

namespace platform {

class TextBoxModel;

enum class TextBoxAction { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };

struct TextBoxMenuItem {
    TextBoxAction action;
    std::u16string_view label;
    bool separatorBefore; // a line above the item, between groups
};

// Undo, Redo | Cut, Copy, Paste, Delete | Select All.
std::span<const TextBoxMenuItem> textBoxMenu();

// What the items' enabling depends on besides the model: the face's clipboard and whether
// the box takes edits.
struct TextBoxMenuContext {
    bool clipboardHasText = false;
    bool readOnly = false;
};

bool isEnabled(TextBoxAction action, const TextBoxModel& model, TextBoxMenuContext context);

} // namespace platform
