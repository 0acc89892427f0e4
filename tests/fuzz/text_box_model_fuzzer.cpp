// Drives the text box model with arbitrary sequences of edits, moves and undos over a text
// of troublesome characters (surrogate pairs, marks, joiners, flags, format characters,
// line breaks), checking after each call what every face relies on: the cursor and the
// anchor inside the text and on a code point, the history within its budget, and the change
// record covering every difference from the text last taken; at the end, undoing everything
// and redoing it again gives back each text.
#include "platform/text_box_model.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

constexpr char16_t pieces[][3] = {
    u"1", u"\u0628", u"\u064E", u" ", u"\u200E", u"\u200C", u"\u200D", u"\U0001F469", u"\U0001F1F8",
    u"\u2764", u"\uFE0F", u"\r", u"\n", u"\u1100", u"\u1161", {0xD800}, {0xDC00}, u"_",
}; // lone surrogates too, as an input method or a clipboard may give them

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool insidePair(const std::u16string& text, std::size_t i)
{
    return i > 0 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000 && text[i - 1] >= 0xD800
        && text[i - 1] < 0xDC00;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Move = platform::TextBoxModel::Move;
    platform::TextBoxModel model;
    std::u16string taken = model.text();
    bool historyWhole = true;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint8_t op = data[i] % 20;
        const std::uint8_t arg = data[i + 1];
        const std::u16string piece = pieces[arg % std::size(pieces)];
        const bool extend = arg & 0x80;
        switch (op) {
        case 0: model.type(piece); break;
        case 1: model.paste(piece + piece); break;
        case 2: model.commitInput(piece, -std::ptrdiff_t(arg % 3), arg % 4); break;
        case 3: model.deleteBackward(); break;
        case 4: model.deleteForward(); break;
        case 5: model.deleteWordBackward(); break;
        case 6: model.deleteWordForward(); break;
        case 7: model.move(Move(arg % 6), extend); break;
        case 8: model.moveTo(arg, extend); break;
        case 9: model.selectAll(); break;
        case 10: model.selectWordAt(arg); break;
        case 11: model.undo(); break;
        case 12: model.redo(); break;
        case 13: model.setText(piece); break;
        case 14: model.cut(); break;
        case 15: model.insert(piece); break;
        case 16: model.deleteToEnd(); break;
        case 17: model.setSelection(arg % 7, arg / 7); break;
        case 18: model.visibleSlice(arg % 5); break;
        case 19: {
            const platform::TextBoxModel::Changes changes = model.takeChanges();
            const std::u16string& now = model.text();
            if (changes.flags & platform::TextBoxModel::TextChanged) {
                check(changes.from + changes.removed <= taken.size());
                check(changes.from + changes.inserted <= now.size());
                check(taken.size() - changes.removed == now.size() - changes.inserted);
                check(taken.compare(0, changes.from, now, 0, changes.from) == 0);
                const std::size_t tail = taken.size() - changes.from - changes.removed;
                check(taken.compare(taken.size() - tail, tail, now, now.size() - tail, tail) == 0);
            } else {
                check(taken == now);
            }
            taken = now;
            break;
        }
        }
        const std::u16string& text = model.text();
        check(model.cursor() <= text.size() && model.anchor() <= text.size());
        check(!insidePair(text, model.cursor()) && !insidePair(text, model.anchor()));
        check(model.historyBytes() <= model.historyBudget() || model.undoSteps() + model.redoSteps() <= 1);
        const platform::TextBoxModel::Slice slice = model.visibleSlice(2);
        check(slice.offset <= model.cursor() && model.cursor() <= slice.offset + slice.text.size());
        historyWhole = historyWhole && model.historyBytes() <= model.historyBudget();
    }
    // Small texts keep all their history: undo goes back to the empty box, redo forward to
    // the text as it stands (when nothing stood undone).
    const std::u16string last = model.text();
    const bool newest = model.redoSteps() == 0;
    while (model.canUndo())
        model.undo();
    if (historyWhole)
        check(model.text().empty());
    if (historyWhole && newest) {
        while (model.canRedo())
            model.redo();
        check(model.text() == last);
    }
    return 0;
}
