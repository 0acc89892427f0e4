/*
 * Carries edits through replace(), which records an undo step, changes the text with changeText()
 * and then places the cursor. Undo, redo and resetText() call changeText() directly, so the
 * observer and the pending change range learn of them too. place() is the one writer of cursor and
 * anchor, and it snaps both. Steps lie oldest first, the last undone_ of them taken back, so a new
 * edit drops that tail before adding its own. historyBytes_ must follow each step added, removed
 * or altered, measured by stepBytes().
 */
#include "platform/text_box_model.h"

#include "platform/text_segments.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t leastHistoryBudget = 8u << 20;

// Unicode classes these as nonspacing marks, but they only choose the look of the character before
// them, so deleteBackward() must tell them from marks a user typed.
bool isVariationSelector(char32_t c)
{
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Needs end >= 1. The units D83D DE00 with end 2 give 0x10000 + 0xF400 + 0x200 = 0x1F600 and start
// 0; an unpaired surrogate comes back as itself, one unit long.
char32_t codePointEndingAt(std::u16string_view text, std::size_t end, std::size_t* start)
{
    const char16_t low = text[end - 1];
    if (end >= 2 && low >= 0xDC00 && low < 0xE000 && text[end - 2] >= 0xD800 && text[end - 2] < 0xDC00) {
        *start = end - 2;
        return 0x10000 + ((char32_t(text[end - 2]) - 0xD800) << 10) + (low - 0xDC00);
    }
    *start = end - 1;
    return low;
}

} // namespace

namespace {

// Tab counts as a control here. U+2028 and U+2029 are named apart because they lie outside both
// control ranges.
bool breaksTheLine(char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029; }

} // namespace

std::u16string oneLine(std::u16string_view text)
{
    std::u16string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // Steps onto the LF while u still holds the CR, so the pair yields one space: "a\r\nb"
        // becomes "a b", while LF followed by CR becomes two spaces.
        if (u == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        line.push_back(breaksTheLine(u) ? u' ' : u);
    }
    return line;
}

std::u16string TextBoxModel::selectedText() const
{
    return text_.substr(selectionStart(), selectionEnd() - selectionStart());
}

// ---- edits ----

void TextBoxModel::type(std::u16string_view typed)
{
    // Typing nothing leaves a selection alone, unlike insert(), where an empty text deletes it.
    if (!typed.empty())
        replaceSelection(typed, Source::Typing);
}

void TextBoxModel::commitInput(std::u16string_view committed, std::ptrdiff_t replaceFrom, std::size_t replaceLength)
{
    // A commit that neither adds nor removes anything must not delete the selection, which the
    // branch below would do.
    if (committed.empty() && replaceLength == 0)
        return;
    if (hasSelection()) {
        replaceSelection(committed, Source::Typing);
        return;
    }
    // Signed arithmetic keeps a negative offset from wrapping: with the cursor at 2 and
    // replaceFrom -5, the sum -3 is clamped to 0. The start is then snapped so that it cannot fall
    // inside a surrogate pair.
    const std::ptrdiff_t from = std::clamp<std::ptrdiff_t>(std::ptrdiff_t(cursor_) + replaceFrom, 0,
                                                           std::ptrdiff_t(text_.size()));
    replace(snap(std::size_t(from)), replaceLength, committed, Source::Typing);
}

void TextBoxModel::insert(std::u16string_view text) { replaceSelection(text, Source::User); }

void TextBoxModel::paste(std::u16string_view clipboard)
{
    // An empty clipboard still deletes a selection. Without one, returning here leaves an open
    // typing step open, where replace() would close it.
    if (clipboard.empty() && !hasSelection())
        return;
    // A long text that is one line already goes in without a copy of its own.
    if (std::none_of(clipboard.begin(), clipboard.end(), breaksTheLine))
        replaceSelection(clipboard, Source::User);
    else
        replaceSelection(oneLine(clipboard), Source::User);
}

std::u16string TextBoxModel::cut()
{
    // Copied before the deletion, which collapses the selection.
    std::u16string selected = selectedText();
    deleteSelection();
    return selected;
}

void TextBoxModel::deleteSelection()
{
    if (hasSelection())
        replaceSelection({}, Source::User);
}

void TextBoxModel::deleteBackward()
{
    if (hasSelection()) {
        deleteSelection();
        return;
    }
    if (cursor_ == 0)
        return;
    // A mark typed on a letter (an Arabic vowel sign) goes alone, so a wrong one is retyped
    // without the letter; any other cluster goes whole.
    std::size_t markStart = 0;
    // Reads the code unit before the cursor, so the check for cursor 0 has to come first.
    const char32_t last = codePointEndingAt(text_, cursor_, &markStart);
    std::size_t from = previousGrapheme(cursor_);
    // With beh (U+0628) and fatha (U+064E) before cursor 2, the cluster starts at 0 and the mark
    // at 1, so only the fatha goes. A heart followed by U+FE0F goes whole. A mark with no base has
    // from equal to markStart, and the choice makes no difference.
    if (from < markStart && isNonspacingMark(last) && !isVariationSelector(last))
        from = markStart;
    replace(from, cursor_ - from, {}, Source::User);
}

// Unlike deleteBackward(), this takes a letter together with its marks, since they form one
// cluster after the cursor.
void TextBoxModel::deleteForward()
{
    if (hasSelection())
        deleteSelection();
    else if (cursor_ < text_.size())
        replace(cursor_, nextGrapheme(cursor_) - cursor_, {}, Source::User);
}

void TextBoxModel::deleteWordBackward()
{
    if (hasSelection()) {
        deleteSelection();
        return;
    }
    // At the start of the text this equals the cursor, and replace() then records no step.
    const std::size_t from = previousWord(cursor_);
    replace(from, cursor_ - from, {}, Source::User);
}

void TextBoxModel::deleteWordForward()
{
    if (hasSelection())
        deleteSelection();
    else
        replace(cursor_, nextWord(cursor_) - cursor_, {}, Source::User);
}

void TextBoxModel::deleteToEnd()
{
    // A selection sets only where the deletion begins; the text after it goes too. In "abcdef"
    // with [1, 3) selected, "a" is left.
    const std::size_t from = hasSelection() ? selectionStart() : cursor_;
    replace(from, text_.size() - from, {}, Source::User);
}

void TextBoxModel::setText(std::u16string_view text)
{
    // Writing the same text adds no undo step and keeps the redo steps, but still ends typing and
    // puts the cursor at the end.
    if (text == text_) {
        endTyping();
        place(text_.size(), text_.size());
        return;
    }
    replace(0, text_.size(), text, Source::Program);
}

void TextBoxModel::resetText(std::u16string_view text)
{
    // The steps hold positions in the text being thrown away, so they cannot outlive it.
    // changeText() is called directly below so that no new step is recorded.
    clearHistory();
    if (text != text_)
        changeText(0, text_.size(), text);
    place(text_.size(), text_.size());
}

void TextBoxModel::replaceSelection(std::u16string_view with, Source source)
{
    replace(selectionStart(), selectionEnd() - selectionStart(), with, source);
}

void TextBoxModel::replace(std::size_t from, std::size_t length, std::u16string_view with, Source source)
{
    from = std::min(from, text_.size());
    length = std::min(length, text_.size() - from);
    // An edit that changes nothing keeps the redo steps, but it still ends typing and collapses
    // the selection.
    if (length == 0 && with.empty()) {
        endTyping();
        place(from, from);
        return;
    }
    // The undone steps describe changes to a text this edit is about to alter, so their positions
    // would no longer fit.
    while (undone_ > 0) {
        historyBytes_ -= stepBytes(steps_.back());
        steps_.pop_back();
        --undone_;
    }
    const bool typing = source == Source::Typing;
    Step* last = steps_.empty() ? nullptr : &steps_.back();
    // Merges only an insertion that starts where the last typing ended: "a" typed at 4 gives
    // position 4 and other 1, so "b" at 5 extends it to other 2. Typing over a selection has a
    // length and starts a new step, but the typing after it joins that step, so one undo brings
    // the selected text back.
    const bool merged =
        typing && length == 0 && typingOpen_ && last && last->typing && last->position + last->other == from;
    if (merged) {
        last->other += with.size();
    } else {
        Step step;
        step.position = from;
        step.kept.assign(text_, from, length);
        step.other = with.size();
        step.cursorBefore = cursor_;
        step.anchorBefore = anchor_;
        step.typing = typing;
        // Measured before the move takes the string out of step, and added only once push_back has
        // succeeded, so a failed allocation there leaves the count right.
        const std::size_t bytes = stepBytes(step);
        steps_.push_back(std::move(step));
        historyBytes_ += bytes;
    }
    // An edit that cannot be made (the memory for a huge paste, say) leaves the text and
    // its history as they were, so that what was typed is never lost with it.
    try {
        changeText(from, length, with);
    } catch (...) {
        if (merged) {
            steps_.back().other -= with.size();
        } else {
            historyBytes_ -= stepBytes(steps_.back());
            steps_.pop_back();
        }
        throw;
    }
    // Must follow the text change, because place() clamps to the current length.
    place(from + with.size(), from + with.size());
    typingOpen_ = typing;
    trimHistory();
}

void TextBoxModel::changeText(std::size_t from, std::size_t length, std::u16string_view with)
{
    // The removed text is a view into text_, which the replacement below overwrites, so an
    // observer that needs it later must copy it.
    if (observer_)
        observer_(from, std::u16string_view(text_).substr(from, length), with);
    const std::size_t before = text_.size();
    std::size_t start = from;
    std::size_t tail = before - from - length; // unchanged code units after the change
    // Widens the pending range to cover both changes. Take a length of 10 at the last take:
    // inserting 2 at 3 gives start 3 and tail 7. Deleting 1 at 8 then gives start 3 and tail
    // min(3, 7) = 3, so removed is 10 - 3 - 3 = 4 and inserted is 11 - 3 - 3 = 5.
    if (changes_.flags & TextChanged) {
        start = std::min(start, changes_.from);
        tail = std::min(tail, before - changes_.from - changes_.inserted);
    }
    // changes_ is written only after this succeeds, so a throw leaves the pending range matching
    // the unchanged text.
    text_.replace(from, length, with);
    changes_.flags |= TextChanged;
    changes_.from = start;
    changes_.removed = lengthAtTake_ - start - tail;
    changes_.inserted = text_.size() - start - tail;
    // The cursor and anchor may stand past the end now: every caller place()s them next.
}

// ---- cursor and selection ----

void TextBoxModel::place(std::size_t cursor, std::size_t anchor)
{
    cursor = snap(cursor);
    anchor = snap(anchor);
    // The old selection is read before the members are overwritten. Only its ordered ends are
    // compared, so swapping cursor and anchor reports CursorMoved but not SelectionChanged.
    const bool hadSelection = hasSelection();
    const std::size_t oldStart = selectionStart();
    const std::size_t oldEnd = selectionEnd();
    if (cursor != cursor_)
        changes_.flags |= CursorMoved;
    cursor_ = cursor;
    anchor_ = anchor;
    if (hadSelection != hasSelection() || (hadSelection && (oldStart != selectionStart() || oldEnd != selectionEnd())))
        changes_.flags |= SelectionChanged;
}

// Clamps to the text, then steps back from the middle of a surrogate pair: position 1 in D83D DE00
// becomes 0. A lone low surrogate is not moved off.
std::size_t TextBoxModel::snap(std::size_t position) const
{
    position = std::min(position, text_.size());
    if (position > 0 && position < text_.size() && text_[position] >= 0xDC00 && text_[position] < 0xE000
        && text_[position - 1] >= 0xD800 && text_[position - 1] < 0xDC00)
        --position;
    return position;
}

void TextBoxModel::move(Move move, bool extend)
{
    // Ends the typing step even when the cursor turns out to have nowhere to go.
    endTyping();
    std::size_t to = cursor_;
    switch (move) {
    case Move::NextGrapheme:
        to = hasSelection() && !extend ? selectionEnd() : nextGrapheme(cursor_);
        break;
    case Move::PreviousGrapheme:
        to = hasSelection() && !extend ? selectionStart() : previousGrapheme(cursor_);
        break;
    case Move::NextWord:
        // Word moves start from the cursor even when a selection is being collapsed, unlike the
        // grapheme moves above.
        to = nextWord(cursor_);
        break;
    case Move::PreviousWord:
        to = previousWord(cursor_);
        break;
    case Move::Start:
        to = 0;
        break;
    case Move::End:
        to = text_.size();
        break;
    }
    place(to, extend ? anchor_ : to);
}

void TextBoxModel::moveTo(std::size_t position, bool extend)
{
    endTyping();
    position = snap(position);
    place(position, extend ? anchor_ : position);
}

void TextBoxModel::setSelection(std::size_t anchor, std::size_t cursor)
{
    endTyping();
    place(cursor, anchor);
}

void TextBoxModel::selectAll() { setSelection(0, text_.size()); }

void TextBoxModel::selectWordAt(std::size_t position)
{
    const WordRange word = wordAt(text_, position);
    // The cursor goes to the word's end and the anchor to its start, so extending afterwards keeps
    // the start fixed.
    setSelection(word.start, word.end);
}

void TextBoxModel::deselect() { setSelection(cursor_, cursor_); }

std::size_t TextBoxModel::nextGrapheme(std::size_t position) const { return nextGraphemeBoundary(text_, position); }

std::size_t TextBoxModel::previousGrapheme(std::size_t position) const
{
    return previousGraphemeBoundary(text_, position);
}

std::size_t TextBoxModel::nextWord(std::size_t position) const { return nextWordStart(text_, position); }

std::size_t TextBoxModel::previousWord(std::size_t position) const { return previousWordStart(text_, position); }

// ---- undo ----

void TextBoxModel::undo()
{
    if (!canUndo())
        return;
    endTyping();
    // With three steps and undone_ 1, undo takes index 1 and redo takes index 2.
    Step& step = steps_[steps_.size() - 1 - undone_];
    exchange(step);
    ++undone_;
    // Restores the selection as it stood before the edit. The step must not be used after
    // trimHistory(), which may remove steps.
    place(step.cursorBefore, step.anchorBefore);
    trimHistory();
}

void TextBoxModel::redo()
{
    if (!canRedo())
        return;
    endTyping();
    Step& step = steps_[steps_.size() - undone_];
    exchange(step);
    --undone_;
    // After the exchange, other is the length of the text just put back, so the cursor lands at
    // its end, or at position itself for a redone deletion.
    place(step.position + step.other, step.position + step.other);
    trimHistory();
}

// Undo and redo are the same exchange: the step's text goes into the text, and what it
// replaces into the step.
void TextBoxModel::exchange(Step& step)
{
    // Subtracted before kept changes, since stepBytes() reads its capacity; the new size is added
    // at the end. For "xy" typed at 1, undo turns kept "" and other 2 into kept "xy" and other 0,
    // and redo turns them back.
    historyBytes_ -= stepBytes(step);
    std::u16string replaced = text_.substr(step.position, step.other);
    const std::u16string restored = std::move(step.kept);
    changeText(step.position, step.other, restored);
    step.kept = std::move(replaced);
    step.other = restored.size();
    historyBytes_ += stepBytes(step);
}

void TextBoxModel::clearHistory()
{
    steps_.clear();
    undone_ = 0;
    historyBytes_ = 0;
    typingOpen_ = false;
}

std::size_t TextBoxModel::historyBudget() const
{
    // The 8 MiB floor applies up to 2 Mi code units; a text of 6 Mi units gets 24 MiB. The budget
    // shrinks with the text, so undo and redo trim as well as edits.
    return std::max(leastHistoryBudget, 2 * text_.size() * sizeof(char16_t));
}

// Counts capacity, the memory really held, and the Step itself, so that many steps with empty text
// still add up.
std::size_t TextBoxModel::stepBytes(const Step& step) { return sizeof(Step) + step.kept.capacity() * sizeof(char16_t); }

// Over the budget, the oldest steps go first, then the redo steps furthest from the text as
// it stands; the step nearest to it (the one undo or else redo would take) stays.
void TextBoxModel::trimHistory()
{
    const std::size_t budget = historyBudget();
    while (historyBytes_ > budget) {
        // With one undoable step and three undone, all three undone may go; with none undoable and
        // three undone, two go and the next redo stays. Steps are indexed from the back, so
        // dropping the oldest leaves undone_ valid.
        const std::size_t undoable = steps_.size() - undone_;
        if (undoable > 1) {
            historyBytes_ -= stepBytes(steps_.front());
            steps_.pop_front();
        } else if (undone_ > (undoable == 0 ? 1u : 0u)) {
            historyBytes_ -= stepBytes(steps_.back());
            steps_.pop_back();
            --undone_;
        } else {
            break;
        }
    }
}

// ---- for the face ----

TextBoxModel::Slice TextBoxModel::visibleSlice(std::size_t reach) const
{
    // Compares first because the unsigned subtraction would wrap near the start of the text. Both
    // ends then move outwards, so no cluster is cut to fit reach. The slice is a view and lasts
    // only until the text changes.
    std::size_t start = cursor_ > reach ? cursor_ - reach : 0;
    std::size_t end = std::min(text_.size(), cursor_ + reach);
    if (!isGraphemeBoundary(text_, start))
        start = previousGraphemeBoundary(text_, start);
    if (!isGraphemeBoundary(text_, end))
        end = nextGraphemeBoundary(text_, end);
    return {start, std::u16string_view(text_).substr(start, end - start)};
}

TextBoxModel::Changes TextBoxModel::takeChanges()
{
    const Changes taken = changes_;
    changes_ = {};
    // The next removed count is measured against this length, so it must be renewed together with
    // clearing changes_.
    lengthAtTake_ = text_.size();
    return taken;
}

} // namespace platform
