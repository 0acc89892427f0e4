// What the editing keys and the context menu's items do to a text box, once for every face:
// a face names the key it got (from its toolkit's key codes) and hands over the clipboard.
#pragma once

#include "platform/text_box_menu.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TextBoxModel;

// The face's clipboard, as these keys and items use it.
class TextBoxClipboard {
public:
    virtual std::u16string text() const = 0;
    virtual void setText(std::u16string_view text) = 0;

protected:
    ~TextBoxClipboard() = default;
};

enum class TextBoxKey {
    Left, Right, Home, End, Backspace, Delete, Insert,
    // Letters, for their shortcuts with Ctrl.
    A, C, V, X, Y, Z,
};

struct TextBoxKeyPress {
    TextBoxKey key;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The text as the face laid it out, for the arrows to move across the screen.
class TextBoxLayout {
public:
    // The caret stop next to `position` on the screen, to its left or its right: `position`
    // itself at that end of the line, nothing where the face has not laid `position` out.
    // It may be inside a cluster; the keys step on past such stops.
    virtual std::optional<std::size_t> visualNeighbour(std::size_t position, bool toTheLeft) const = 0;

protected:
    ~TextBoxLayout() = default;
};

struct TextBoxKeyContext {
    bool rightToLeft = true; // the paragraph's direction: its arrows move the other way
    bool readOnly = false;
    const TextBoxLayout* layout = nullptr; // none: the arrows move in reading order
};

// Carries out the key if it is one the box answers (true), or does nothing (false), so the
// face lets it go on (to typing, or to the window). Left and Right move one cluster across
// the screen where the face gives its layout, whatever the direction of the run under the
// caret, and without one through the text in reading order (in a right-to-left box Left
// on, Right back). Ctrl with them moves a word in reading order either way.
bool pressKey(TextBoxModel& model, TextBoxKeyPress press, TextBoxClipboard& clipboard, TextBoxKeyContext context);

// Whether pressKey answers the key, in any state of any box: keys a face keeps from the
// window's shortcuts.
bool answersKey(TextBoxKeyPress press);

void perform(TextBoxAction action, TextBoxModel& model, TextBoxClipboard& clipboard);

} // namespace platform
