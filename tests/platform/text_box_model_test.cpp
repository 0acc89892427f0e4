#include "platform/text_box_model.h"

#include "platform/text_box_menu.h"
#include "platform/text_box_pointer.h"
#include "tests/platform/text_box_cases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::TextBoxModel;

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (const char16_t u : text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, u < 0x80 && u >= 0x20 ? "%c" : "<%04X>", unsigned(u));
        out += hex;
    }
    return out;
}

struct Clipboard : platform::TextBoxClipboard {
    std::u16string held;
    std::u16string text() const override { return held; }
    void setText(std::u16string_view text) override { held = text; }
};

TEST(TextBoxModel, Cases)
{
    for (const box_cases::Case& c : box_cases::cases()) {
        TextBoxModel model;
        Clipboard clipboard;
        model.resetText(c.start);
        for (const box_cases::Step& step : c.steps) {
            switch (step.kind) {
            case box_cases::Step::Key:
                EXPECT_TRUE(platform::pressKey(model, step.key, clipboard, {})) << c.what;
                break;
            case box_cases::Step::Type:
                model.type(step.text);
                break;
            case box_cases::Step::Commit:
                model.commitInput(step.text, step.replaceFrom, step.replaceLength);
                break;
            case box_cases::Step::Program:
                model.setText(step.text);
                break;
            case box_cases::Step::Clipboard:
                clipboard.held = step.text;
                break;
            }
        }
        EXPECT_EQ(utf8(model.text()), utf8(c.text)) << c.what;
        EXPECT_EQ(model.cursor(), c.cursor) << c.what;
        EXPECT_EQ(model.anchor(), c.anchor) << c.what;
        EXPECT_EQ(model.undoSteps(), c.undoSteps) << c.what;
        if (!c.clipboard.empty())
            EXPECT_EQ(utf8(clipboard.held), utf8(c.clipboard)) << c.what;
    }
}

TEST(TextBoxModel, AReadOnlyBoxMovesAndCopiesButTakesNoEdit)
{
    TextBoxModel model;
    Clipboard clipboard;
    clipboard.held = u"x";
    model.resetText(u"12");
    const platform::TextBoxKeyContext readOnly {true, true};
    for (const auto key : {box_cases::ctrl(box_cases::V), box_cases::key(box_cases::Backspace),
                           box_cases::ctrl(box_cases::X), box_cases::key(box_cases::Delete)})
        EXPECT_TRUE(platform::pressKey(model, key.key, clipboard, readOnly));
    EXPECT_TRUE(platform::pressKey(model, box_cases::shift(box_cases::Right).key, clipboard, readOnly));
    EXPECT_TRUE(platform::pressKey(model, box_cases::ctrl(box_cases::C).key, clipboard, readOnly));
    EXPECT_EQ(utf8(model.text()), "12");
    EXPECT_EQ(utf8(clipboard.held), "2");
    // Keys the box does not answer go on to the window.
    EXPECT_FALSE(platform::pressKey(model, box_cases::key(box_cases::Z).key, clipboard, {}));
    EXPECT_FALSE(platform::pressKey(model, box_cases::alt(box_cases::Left).key, clipboard, {}));
}

// Select all and paste ten megabytes again and again: each step keeps only the text it took
// out, and the history stays within its budget however many pastes come.
TEST(TextBoxModel, TheHistoryStaysWithinItsBudget)
{
    TextBoxModel model;
    const std::size_t length = 4u << 20;
    model.resetText(std::u16string(length, u'1'));
    for (int paste = 0; paste < 24; ++paste) {
        model.selectAll();
        model.paste(std::u16string(length, char16_t(u'a' + paste)));
        ASSERT_LE(model.historyBytes(), model.historyBudget()) << paste;
    }
    EXPECT_EQ(model.historyBudget(), 2 * length * sizeof(char16_t));
    // Undo goes back as far as the budget kept, never to a text it dropped.
    std::size_t undone = 0;
    while (model.canUndo()) {
        model.undo();
        ++undone;
        ASSERT_LE(model.historyBytes(), model.historyBudget());
    }
    EXPECT_GE(undone, 1u);
    EXPECT_LT(undone, 24u);
    EXPECT_EQ(model.text(), std::u16string(length, char16_t(u'a' + 23 - undone)));
    while (model.canRedo())
        model.redo();
    EXPECT_EQ(model.text(), std::u16string(length, u'x'));
}

// The last edit can always be taken back, even one larger than the budget alone: deleting
// all of a long text.
TEST(TextBoxModel, TheLastEditIsKeptEvenOverTheBudget)
{
    TextBoxModel model;
    for (int i = 0; i < 100; ++i) {
        model.type(u"1");
        model.move(TextBoxModel::Move::Start, false);
    }
    model.insert(std::u16string(6u << 20, u'2'));
    model.selectAll();
    model.deleteSelection();
    EXPECT_EQ(model.undoSteps(), 1u) << "the older steps went";
    model.undo();
    EXPECT_EQ(model.length(), (6u << 20) + 100);
    EXPECT_EQ(model.anchor(), 0u);
}

// An edit the text cannot take (here longer than any string may be, as a paste larger than
// the memory left would be) leaves the text, the cursor and the history as they were.
TEST(TextBoxModel, AnEditThatFailsLosesNothing)
{
    const std::u16string huge(1, u'9');
    // Never read: the string refuses the length before it copies anything.
    const std::u16string_view tooLong(huge.data(), std::u16string().max_size());
    for (const bool merging : {true, false}) {
        TextBoxModel model;
        model.type(u"12");
        if (!merging)
            model.selectAll();
        const std::size_t bytes = model.historyBytes();
        EXPECT_ANY_THROW(model.type(tooLong)) << (merging ? "merged" : "new step");
        EXPECT_EQ(model.text(), u"12");
        EXPECT_EQ(model.undoSteps(), 1u);
        EXPECT_EQ(model.historyBytes(), bytes);
        if (!merging)
            model.move(TextBoxModel::Move::End, false);
        model.type(u"3");
        EXPECT_EQ(model.text(), u"123");
        model.undo();
        // Merging: "123" was typed in one go, the failure between made no step of its own.
        EXPECT_EQ(model.text(), merging ? u"" : u"12");
    }
}

// The left button, as both faces hand it over: press, drag, double click, third click.
TEST(TextBoxPointer, ClicksDragsAndTheThirdClick)
{
    const platform::ClickSettings settings{500, 2, 2};
    TextBoxModel model;
    model.resetText(u"abc def");
    platform::TextBoxPointer pointer;

    EXPECT_TRUE(pointer.press(model, 1, {10, 5}, 0, false, settings));
    EXPECT_TRUE(pointer.drag(model, 3));
    EXPECT_EQ(model.selectedText(), u"bc") << "a drag extends from the press";
    pointer.release();
    EXPECT_FALSE(pointer.drag(model, 6)) << "no drag once let go";
    EXPECT_EQ(model.selectedText(), u"bc");

    EXPECT_TRUE(pointer.press(model, 7, {70, 5}, 1000, true, settings));
    EXPECT_EQ(model.selectedText(), u"bc def") << "Shift extends the selection";
    pointer.release();

    struct Third {
        const char* what;
        platform::PointerPlace at;
        std::int64_t timeMs;
        std::u16string selected;
    };
    for (const Third& t : {Third{"soon, near", {41, 6}, 2300, u"abc def"},
                           Third{"too late", {40, 5}, 2600, u""},
                           Third{"too far", {43, 5}, 2300, u""}}) {
        pointer.doubleClick(model, 5, {40, 5}, 2000);
        EXPECT_EQ(model.selectedText(), u"def") << t.what;
        pointer.press(model, 5, t.at, t.timeMs, false, settings);
        EXPECT_EQ(model.selectedText(), t.selected) << t.what;
        EXPECT_EQ(pointer.dragging(), t.selected.empty()) << t.what << ": a third click starts no drag";
        pointer.release();
    }
    pointer.doubleClick(model, 1, {10, 5}, 3000);
    pointer.press(model, 1, {10, 5}, 3100, false, settings);
    pointer.press(model, 1, {10, 5}, 3200, false, settings);
    EXPECT_EQ(model.selectedText(), u"") << "only the click right after a double click selects all";
}

TEST(TextBoxModel, TellsTheFaceWhatChanged)
{
    using M = TextBoxModel;
    TextBoxModel model;
    model.resetText(u"0123456789");
    model.takeChanges();
    model.moveTo(3, false);
    M::Changes changes = model.takeChanges();
    EXPECT_EQ(changes.flags, unsigned(M::CursorMoved));
    // Two edits in one record: the range covers both, in the text before and after.
    model.type(u"ab");      // 012ab3456789
    model.moveTo(9, false);
    model.deleteForward(); // 012ab3456 89
    changes = model.takeChanges();
    EXPECT_EQ(changes.flags, unsigned(M::TextChanged | M::CursorMoved));
    EXPECT_EQ(changes.from, 3u);
    EXPECT_EQ(changes.removed, 5u); // "34567" of the text before
    EXPECT_EQ(changes.inserted, 6u); // "ab3456" of the text now
    model.setSelection(2, 4);
    EXPECT_EQ(model.takeChanges().flags, unsigned(M::CursorMoved | M::SelectionChanged));
    EXPECT_EQ(model.takeChanges().flags, 0u);
    // Deleting a selection that ends at the end moves the cursor back with it.
    model.setSelection(4, model.length());
    model.takeChanges();
    model.deleteSelection();
    EXPECT_EQ(model.takeChanges().flags, unsigned(M::TextChanged | M::CursorMoved | M::SelectionChanged));
}

// The face lays out this much, wherever the cursor is in however long a text, and never
// cuts a cluster.
TEST(TextBoxModel, TheSliceAroundTheCursor)
{
    TextBoxModel model;
    std::u16string text;
    for (int i = 0; i < 100'000; ++i)
        text += u"\u0628\u064E";
    model.resetText(text);
    model.moveTo(100'001, false);
    const TextBoxModel::Slice slice = model.visibleSlice(301);
    EXPECT_EQ(slice.offset % 2, 0u);
    EXPECT_EQ(slice.text.size() % 2, 0u);
    EXPECT_LE(slice.offset, 100'001u - 301);
    EXPECT_GE(slice.offset + slice.text.size(), 100'001u + 301);
    EXPECT_LT(slice.text.size(), 610u);
    model.moveTo(0, false);
    EXPECT_EQ(model.visibleSlice(301).offset, 0u);
    model.resetText(u"12");
    EXPECT_EQ(model.visibleSlice(301).text, u"12");
}

TEST(TextBoxMenu, ItemsAndWhenTheyAreEnabled)
{
    using platform::TextBoxAction;
    std::vector<TextBoxAction> order;
    for (const platform::TextBoxMenuItem& item : platform::textBoxMenu()) {
        order.push_back(item.action);
        EXPECT_FALSE(item.label.empty());
    }
    EXPECT_EQ(order, (std::vector {TextBoxAction::Undo, TextBoxAction::Redo, TextBoxAction::Cut, TextBoxAction::Copy,
                                   TextBoxAction::Paste, TextBoxAction::Delete, TextBoxAction::SelectAll}));

    TextBoxModel model;
    const auto enabled = [&](platform::TextBoxMenuContext context) {
        std::string on;
        for (const platform::TextBoxMenuItem& item : platform::textBoxMenu())
            on += platform::isEnabled(item.action, model, context) ? '1' : '0';
        return on;
    };
    EXPECT_EQ(enabled({}), "0000000") << "empty";
    EXPECT_EQ(enabled({true}), "0000100") << "something to paste";
    model.type(u"12");
    EXPECT_EQ(enabled({}), "1000001") << "typed";
    model.selectAll();
    EXPECT_EQ(enabled({}), "1011010") << "all selected";
    model.undo();
    EXPECT_EQ(enabled({true}), "0100100") << "undone";
    model.resetText(u"34");
    model.selectAll();
    EXPECT_EQ(enabled({true, true}), "0001000") << "read-only";
}

} // namespace
