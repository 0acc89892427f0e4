// What a single-line text box is, free of any toolkit: its text, cursor and selection, every
// edit a user or a program makes, the undo history and the slice of text a face lays out.
// A face (the Qt widget, the Win32 window) turns its toolkit's keys, mouse and input method
// into these calls, then draws what the model holds; it decides nothing about editing itself.
//
// Positions are UTF-16 code-unit offsets into text(), always on a code-point boundary.
//
// Decisions a face relies on:
// - Nothing typed is filtered: type() and commitInput() insert exactly what they are given,
//   format characters (LRM, RLM, ALM, ZWSP, ZWNJ, ...) included. Only paste() rewrites its
//   text, since a one-line box cannot hold what a clipboard may: line breaks, NULs and other
//   control characters become spaces.
// - setText() is a program's write (a command filling the result box, the clear command):
//   it replaces everything, leaves the cursor at the end and is one step of undo, so a user
//   who lost what they typed to a command gets it back with Ctrl+Z. It never merges with
//   typing. resetText() replaces everything and forgets the history.
// - Consecutive typing at the cursor is one step of undo; any other edit, a move of the
//   cursor or an undo ends the step.
// - The history is bounded by memory: historyBudget() bytes, 8 MiB or twice the text's
//   UTF-16 bytes, whichever is larger. Each step keeps only the text that is not in the
//   current text (what it removed, or for a step undone, what it inserted); the oldest steps
//   are dropped first and undo stops where they were. The newest step is the one exception:
//   it stays even when it alone is over the budget, so the last edit can always be taken back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class TextBoxModel {
public:
    // A part of the text: text() [offset, offset + text.size()).
    struct Slice {
        std::size_t offset = 0;
        std::u16string_view text;
    };

    // What changed since the face last took the changes: which of these, and for the text
    // the one range that covers every change. In the text as it was when last taken,
    // [from, from + removed) became [from, from + inserted) of the text now.
    enum ChangeFlag : unsigned {
        TextChanged = 1u << 0,
        CursorMoved = 1u << 1,
        SelectionChanged = 1u << 2, // the selected range differs (a caret alone is no selection)
    };
    struct Changes {
        unsigned flags = 0;
        std::size_t from = 0;
        std::size_t removed = 0;
        std::size_t inserted = 0;
    };

    enum class Move {
        NextGrapheme,     // collapses a selection to its end when not extending
        PreviousGrapheme, // collapses a selection to its start when not extending
        NextWord,         // to the start of the next word
        PreviousWord,     // to the start of this word or the one before
        Start,
        End,
    };

    TextBoxModel() = default;

    // ---- state ----
    const std::u16string& text() const { return text_; }
    std::size_t length() const { return text_.size(); }
    std::size_t cursor() const { return cursor_; }
    std::size_t anchor() const { return anchor_; }
    bool hasSelection() const { return cursor_ != anchor_; }
    std::size_t selectionStart() const { return cursor_ < anchor_ ? cursor_ : anchor_; }
    std::size_t selectionEnd() const { return cursor_ < anchor_ ? anchor_ : cursor_; }
    bool allSelected() const { return !text_.empty() && selectionStart() == 0 && selectionEnd() == text_.size(); }
    std::u16string selectedText() const;

    // ---- edits (each over the selection where there is one) ----
    void type(std::u16string_view typed);
    // An input method's commit: replaces [cursor + replaceFrom, + replaceLength) when there
    // is no selection (surrounding-text edits), the selection otherwise. Merges as typing.
    void commitInput(std::u16string_view committed, std::ptrdiff_t replaceFrom = 0, std::size_t replaceLength = 0);
    void insert(std::u16string_view text); // as a user's insertion of a whole text: its own step
    void paste(std::u16string_view clipboard);
    std::u16string copy() const { return selectedText(); }
    std::u16string cut(); // the selected text, now removed; empty without a selection
    void deleteSelection();
    void deleteBackward(); // the selection, or back one grapheme (one mark alone after a base)
    void deleteForward();  // the selection, or the next grapheme cluster
    void deleteWordBackward();
    void deleteWordForward();
    void deleteToEnd();
    void setText(std::u16string_view text);
    void resetText(std::u16string_view text);

    // ---- cursor and selection ----
    void move(Move move, bool extend);
    // For faces that find the target themselves (the visual neighbour in mixed-direction
    // text, a mouse click): snapped onto a code-point boundary within the text.
    void moveTo(std::size_t position, bool extend);
    void setSelection(std::size_t anchor, std::size_t cursor);
    void selectAll();
    void selectWordAt(std::size_t position);
    void deselect();

    // Boundaries a face may need for its own moves.
    std::size_t nextGrapheme(std::size_t position) const;
    std::size_t previousGrapheme(std::size_t position) const;
    std::size_t nextWord(std::size_t position) const;
    std::size_t previousWord(std::size_t position) const;

    // ---- undo ----
    bool canUndo() const { return undone_ < steps_.size(); }
    bool canRedo() const { return undone_ > 0; }
    void undo();
    void redo();
    void clearHistory();
    std::size_t undoSteps() const { return steps_.size() - undone_; }
    std::size_t redoSteps() const { return undone_; }
    std::size_t historyBytes() const { return historyBytes_; }
    std::size_t historyBudget() const;

    // ---- for the face ----
    // At least `reach` code units either side of the cursor (as far as the text goes),
    // widened to grapheme boundaries: what a face lays out instead of the whole text.
    Slice visibleSlice(std::size_t reach) const;
    const Changes& changes() const { return changes_; }
    Changes takeChanges();
    // Called with each change of the text as it is made, before the text changes, for a face
    // that must tell what went (a screen reader echoes a deleted character).
    using EditObserver = std::function<void(std::size_t from, std::u16string_view removed, std::u16string_view inserted)>;
    void setEditObserver(EditObserver observer) { observer_ = std::move(observer); }

private:
    // One change of the text. Only the text that is not in the current text is kept: for a
    // step that can be undone, what it removed (`kept`) and the length it inserted (`other`);
    // for a step undone, what it had inserted (`kept`) and the length it had removed.
    struct Step {
        std::size_t position = 0;
        std::u16string kept;
        std::size_t other = 0;
        std::size_t cursorBefore = 0;
        std::size_t anchorBefore = 0;
        bool typing = false;
    };
    enum class Source { Typing, User, Program };

    void replace(std::size_t from, std::size_t length, std::u16string_view with, Source source);
    void replaceSelection(std::u16string_view with, Source source);
    void changeText(std::size_t from, std::size_t length, std::u16string_view with);
    void place(std::size_t cursor, std::size_t anchor);
    void endTyping() { typingOpen_ = false; }
    void exchange(Step& step);
    void trimHistory();
    static std::size_t stepBytes(const Step& step);
    std::size_t snap(std::size_t position) const;

    std::u16string text_;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;

    std::deque<Step> steps_;
    std::size_t undone_ = 0; // steps at the end of steps_ taken back
    std::size_t historyBytes_ = 0;
    bool typingOpen_ = false; // the last step is typing that more typing may extend

    Changes changes_;
    std::size_t lengthAtTake_ = 0;
    EditObserver observer_;
};

// Paste's rewriting of a clipboard's text for one line: line breaks, NULs and other control
// characters become spaces (a CR LF pair one space).
std::u16string oneLine(std::u16string_view text);

} // namespace platform
