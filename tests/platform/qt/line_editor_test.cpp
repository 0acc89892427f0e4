/*
 * Drives the Qt text box with synthetic key, mouse, input method and context menu events, and
 * checks its text, cursor, selection and undo steps. Tests with very long texts also watch memory
 * and the length laid out, since only a slice around the cursor may be shaped. A table shared with
 * the box's model is replayed through the widget's events, which shows that they reach the model
 * unchanged. Tests that depend on focus or on painting use a box in a shown, active window; the
 * others send events straight to a box that is never shown.
 */
#include "platform/qt/text_box.h"
#include "tests/support/resident_memory.h"
#include "tests/platform/text_box_cases.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using test_support::residentMegabytes;

// A box of the calculator's size in a shown, active window, with the focus.
struct FocusedBox {
    // The window must be shown and active before setFocus, or the box would not really hold the
    // focus. EXPECT is used because ASSERT returns from the function, which a constructor does not
    // allow.
    FocusedBox()
    {
        window->resize(200, 60);
        box = new platform::qt::TextBox(window.get());
        box->setGeometry(50, 16, 89, 25);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        box->setFocus();
    }
    // Built by its initializer before the constructor's body runs, so it is ready to be the box's
    // parent. It owns the box: destroying the window deletes it, and the raw pointer below must
    // not be deleted separately.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    platform::qt::TextBox* box = nullptr;
};

// Sends only the key press, at once and whatever has the focus, so it also works on a box that was
// never shown. The characters to type must be given in text; the key code alone does not supply
// them.
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &event);
}

// The fault this guards against: the whole text laid out (shaped) on every change, cursor
// blink and paint, which took seconds a keystroke with megabytes in a box and tens of bytes
// of glyph data a character.
TEST(LineEditor, AMegabyteIsNeverLaidOutWhole)
{
    // Taken before the window exists, so the limit at the end covers the box, its text and what
    // was laid out.
    const double before = residentMegabytes();
    FocusedBox shown;
    const QString megabyte(1'000'000, QLatin1Char('7'));
    shown.box->setText(megabyte);
    // repaint() paints immediately, where update() would only schedule it, so the cost of painting
    // falls inside the measured stretch.
    shown.box->repaint();
    // The character is derived from the key: for Key_2 the difference from Key_0 is 2, and '0' + 2
    // is "2". The two keys bring the length to 1,000,002.
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2})
        press(shown.box, key, Qt::NoModifier, QString(QChar(u'0' + (key - Qt::Key_0))));
    press(shown.box, Qt::Key_Home);
    press(shown.box, Qt::Key_Right); // digits run left to right: on into the text
    shown.box->repaint();
    QTest::qWait(1200); // the cursor blinks at least once
    EXPECT_EQ(shown.box->text().size(), 1'000'002);
    EXPECT_EQ(shown.box->cursorPosition(), 1);
    // The bound is fixed and does not grow with the text, which is what keeps a keystroke cheap at
    // any length.
    EXPECT_LT(shown.box->laidOutLength(), 4096);
    // The text itself is 2 MB, with the sanitizers' shadow about 15 MB in all; laying out
    // all of it took over 70 MB.
    EXPECT_LT(residentMegabytes() - before, 24.0);
}

// Where the cursor is, the box shows it, however long the text and wherever the cursor went.
TEST(LineEditor, TheCursorStaysInViewInALongText)
{
    FocusedBox shown;
    shown.box->setText(QString(200'000, QLatin1Char('4')));
    const QRect inside = shown.box->rect();
    // Asks for the cursor's rectangle anew on each call, as it moves; the box's own rectangle can
    // be kept because nothing resizes it here.
    const auto cursorShows = [&] { return inside.contains(shown.box->cursorRect().center()); };
    EXPECT_TRUE(cursorShows()) << "after setText";
    press(shown.box, Qt::Key_Home);
    EXPECT_TRUE(cursorShows()) << "at the start";
    for (int i = 0; i < 40; ++i)
        press(shown.box, Qt::Key_Right);
    EXPECT_EQ(shown.box->cursorPosition(), 40);
    EXPECT_TRUE(cursorShows()) << "forty characters on";
    // A click lands on the character under it, not on one of the slice's edges.
    EXPECT_EQ(shown.box->positionAt(shown.box->cursorRect().center()), 40);
    // From position 40 to the far end in one jump, so the slice on display has to be replaced. The
    // ending "45" then shows that the digit went in after the last 4.
    press(shown.box, Qt::Key_End);
    press(shown.box, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_TRUE(cursorShows()) << "typing at the end";
    EXPECT_TRUE(shown.box->text().endsWith(QLatin1String("45")));
}

TEST(LineEditor, EditsFromTheKeyboard)
{
    // In the surrogate case the text is four UTF-16 units: "1", the pair and "2". Left goes from 4
    // to 3, then over the whole pair to 1; Right returns to 3, and Backspace removes both units,
    // leaving "12" with the cursor at 1. In the undo case the two typed 8s count as one run, so
    // one Ctrl+Z takes both and one redo restores "188".
    const struct {
        const char* what;
        QString start;
        int cursor;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        QString text;
        int cursorAfter;
    } cases[] = {
        // Digits run left to right in the right-to-left line: Right moves on, Left back.
        {"right is forward over digits", "1234", 0, {{Qt::Key_Right, {}}, {Qt::Key_Right, {}}}, "1234", 2},
        {"left is back over digits", "1234", 4, {{Qt::Key_Left, {}}}, "1234", 3},
        {"backspace", "1234", 2, {{Qt::Key_Backspace, {}}}, "134", 1},
        {"delete", "1234", 2, {{Qt::Key_Delete, {}}}, "124", 2},
        {"shift selects, typing replaces", "1234", 0,
         {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_9, {}}},
         "934", 1},
        {"select all, delete", "1234", 1, {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete, {}}},
         "", 0},
        {"a surrogate pair is one character", QString::fromUtf16(u"1\U0001D7D82"), 4,
         {{Qt::Key_Left, {}}, {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Backspace, {}}},
         "12", 1},
        {"undo takes back a typed run, redo makes it again", "1", 1,
         {{Qt::Key_8, {}}, {Qt::Key_8, {}}, {Qt::Key_Z, Qt::ControlModifier},
          {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}},
         "188", 3},
        {"undo of a deletion", "1234", 4, {{Qt::Key_Backspace, {}}, {Qt::Key_Z, Qt::ControlModifier}},
         "1234", 4},
    };
    for (const auto& c : cases) {
        platform::qt::TextBox box;
        box.setText(c.start);
        // Must follow setText, which leaves the cursor at the end of the new text.
        box.setCursorPosition(c.cursor);
        for (const auto& [key, modifiers] : c.keys) {
            // Only a digit without Control carries text, as a real key press would; shortcuts such
            // as Ctrl+Z and the movement keys go out with an empty string.
            const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9 && !(modifiers & Qt::ControlModifier);
            press(&box, key, modifiers, digit ? QString(QChar(u'0' + (key - Qt::Key_0))) : QString());
        }
        EXPECT_EQ(box.text(), c.text) << c.what;
        EXPECT_EQ(box.cursorPosition(), c.cursorAfter) << c.what;
    }
}

TEST(LineEditor, CopiesAndPastesALongTextWhole)
{
    FocusedBox from;
    // Two different digits close the long run, so a copy cut short would show even if its
    // beginning were right.
    const QString text = QString(300'000, QLatin1Char('3')) + QStringLiteral("\u0661\u0662");
    from.box->setText(text);
    press(from.box, Qt::Key_A, Qt::ControlModifier);
    press(from.box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    // A stack object that is also a child of the window. It is declared after the window's holder
    // and so destroyed first, taking itself off the parent's list; in the other order the window
    // would try to delete it.
    platform::qt::TextBox to(from.window.get());
    to.setText(QStringLiteral("x"));
    to.setFocus();
    press(&to, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(to.text(), QStringLiteral("x") + text);
    // The whole paste is one undo step, separate from the setText before it, so a single Ctrl+Z
    // leaves "x".
    press(&to, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(to.text(), QStringLiteral("x"));
}

TEST(LineEditor, TakesInputMethodTextAndOffersOnlyTheTextAroundTheCursor)
{
    FocusedBox shown;
    shown.box->setText(QString(100'000, QLatin1Char('5')));
    // Text still being composed: it may be displayed, but the length must stay at 100,000 until a
    // commit string arrives.
    QInputMethodEvent composing(QStringLiteral("\u0663"), {});
    QCoreApplication::sendEvent(shown.box, &composing);
    EXPECT_EQ(shown.box->text().size(), 100'000) << "a preedit text is not yet the box's";
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("\u0663"));
    QCoreApplication::sendEvent(shown.box, &committed);
    EXPECT_TRUE(shown.box->text().endsWith(QStringLiteral("5\u0663")));
    const QString around = shown.box->inputMethodQuery(Qt::ImSurroundingText).toString();
    // The position counts within the surrounding text, not within the whole box, where the cursor
    // is at 100,001. Taking the first "at" characters and the last two of those gives what stands
    // just before the cursor.
    const int at = shown.box->inputMethodQuery(Qt::ImCursorPosition).toInt();
    EXPECT_LE(around.size(), 1024);
    EXPECT_EQ(around.left(at).right(2), QStringLiteral("5\u0663"));
}

TEST(LineEditor, ScreenReadersReadAndWriteItAsAnEditableText)
{
    platform::qt::TextBox box;
    box.setText(QStringLiteral("12"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().editable);
    QAccessibleTextInterface* text = accessible->textInterface();
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_TRUE(text && editable);
    EXPECT_EQ(text->text(0, text->characterCount()), "12");
    // Offsets run from the start up to, but not including, the end: 0 to 2 replaces both
    // characters. The insertion at 1 then lands between the new ones.
    editable->replaceText(0, 2, QStringLiteral("\u0664\u0665"));
    EXPECT_EQ(box.text(), QStringLiteral("\u0664\u0665"));
    editable->insertText(1, QStringLiteral("0"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("\u06640\u0665"));
    // Assistive tools write through their own interface, not through key events, so the read-only
    // state has to be respected there too; all three characters must remain.
    box.setReadOnly(true);
    editable->deleteText(0, 3);
    EXPECT_EQ(box.text().size(), 3) << "a read-only box refuses";
}

// The model's table of cases, through the box's own key and input method events.
TEST(LineEditor, TheBoxCasesThroughItsEvents)
{
    using box_cases::Step;
    using platform::TextBoxKey;
    // Translates the model's keys to Qt's. A key used in the shared cases has to be listed here,
    // because the lookup below dereferences its result without testing for the end of the table.
    const std::pair<TextBoxKey, Qt::Key> keys[] = {
        {TextBoxKey::Left, Qt::Key_Left}, {TextBoxKey::Right, Qt::Key_Right}, {TextBoxKey::Home, Qt::Key_Home},
        {TextBoxKey::End, Qt::Key_End}, {TextBoxKey::Backspace, Qt::Key_Backspace},
        {TextBoxKey::Delete, Qt::Key_Delete}, {TextBoxKey::Insert, Qt::Key_Insert}, {TextBoxKey::A, Qt::Key_A},
        {TextBoxKey::C, Qt::Key_C}, {TextBoxKey::V, Qt::Key_V}, {TextBoxKey::X, Qt::Key_X},
        {TextBoxKey::Y, Qt::Key_Y}, {TextBoxKey::Z, Qt::Key_Z}};
    const auto qt = [](const std::u16string& text) { return QString::fromStdU16String(text); };
    for (const box_cases::Case& c : box_cases::faceCases()) {
        // A new box for each case, so undo steps and selection cannot carry over from the one
        // before. The clipboard, however, is shared by the whole application and does persist.
        platform::qt::TextBox box;
        box.setText(qt(c.start));
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Step::Key: {
                const auto key = std::find_if(std::begin(keys), std::end(keys),
                                              [&](const auto& k) { return k.first == step.key.key; });
                Qt::KeyboardModifiers modifiers;
                modifiers.setFlag(Qt::ShiftModifier, step.key.shift);
                modifiers.setFlag(Qt::ControlModifier, step.key.control);
                modifiers.setFlag(Qt::AltModifier, step.key.alt);
                // Sent without text, so a Key step is purely a command or a movement; characters
                // arrive through Type steps, which carry text and no known key.
                press(&box, key->second, modifiers);
                break;
            }
            case Step::Type:
                press(&box, Qt::Key_unknown, Qt::NoModifier, qt(step.text));
                break;
            case Step::Commit: {
                QInputMethodEvent committed;
                // The replacement start is relative to the cursor, as Qt defines it, so a negative
                // value reaches back over text already committed.
                committed.setCommitString(qt(step.text), int(step.replaceFrom), int(step.replaceLength));
                QCoreApplication::sendEvent(&box, &committed);
                break;
            }
            case Step::Program:
                box.setText(qt(step.text));
                break;
            case Step::Clipboard:
                QGuiApplication::clipboard()->setText(qt(step.text));
                break;
            }
        }
        EXPECT_EQ(box.text(), qt(c.text)) << c.what;
        EXPECT_EQ(box.cursorPosition(), int(c.cursor)) << c.what;
        EXPECT_EQ(int(box.model().anchor()), int(c.anchor)) << c.what;
        // The box's own start is a program's write: one step more.
        EXPECT_EQ(box.model().undoSteps(), c.undoSteps + (c.start.empty() ? 0 : 1)) << c.what;
        // Compared only where the case names an expected content; otherwise the clipboard may
        // still hold what an earlier case left.
        if (!c.clipboard.empty())
            EXPECT_EQ(QGuiApplication::clipboard()->text(), qt(c.clipboard)) << c.what;
    }
}

TEST(LineEditor, TheMouseMovesSelectsAWordAndExtends)
{
    FocusedBox shown;
    // Five letters, a space at index 5 and three letters at 6 to 8. Index 7 is therefore the
    // middle of the second word, and a double click there must select exactly those last three.
    const QString words = QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645");
    shown.box->setText(words);
    const QPoint insideSecond = shown.box->characterRect(7).center();
    QTest::mouseClick(shown.box, Qt::LeftButton, {}, shown.box->characterRect(2).center());
    const int clicked = shown.box->cursorPosition();
    // The middle of a character lies between two cursor positions, so rounding may take either
    // side of character 2.
    EXPECT_TRUE(clicked == 2 || clicked == 3) << clicked;
    // Shift keeps the anchor at the first click and moves only the cursor. The exact landing place
    // is left open, so the selection is compared with the distance really covered.
    QTest::mouseClick(shown.box, Qt::LeftButton, Qt::ShiftModifier, shown.box->characterRect(0).topLeft());
    EXPECT_EQ(shown.box->selectionLength(), std::abs(clicked - shown.box->cursorPosition()));
    QTest::mouseDClick(shown.box, Qt::LeftButton, {}, insideSecond);
    EXPECT_EQ(shown.box->selectedText(), QStringLiteral("\u0628\u0643\u0645"));
}

// The menu is the shared table: Arabic words, right to left, each item enabled as the box
// stands, and choosing one does it.
TEST(LineEditor, TheContextMenuIsArabicAndRightToLeft)
{
    FocusedBox shown;
    // With nothing to paste, that item must be disabled, whatever earlier tests put on the
    // clipboard.
    QGuiApplication::clipboard()->clear();
    shown.box->setText(QStringLiteral("12"));
    // Selecting one of the two characters enables cut, copy and delete while select all still has
    // something to do. Undo is enabled by the setText above, and redo is not, as nothing has been
    // undone.
    shown.box->setSelection(0, 1);
    QContextMenuEvent opened(QContextMenuEvent::Mouse, shown.box->rect().center(),
                             shown.box->mapToGlobal(shown.box->rect().center()));
    QCoreApplication::sendEvent(shown.box, &opened);
    // Found as a child of the box after sendEvent has returned, so the menu has to open without
    // blocking until a choice is made.
    auto* menu = shown.box->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft);
    QStringList items;
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("|") : action->text() + (action->isEnabled() ? "+" : "-"));
    // A plus marks an enabled item, a minus a disabled one and a bar a separator, so words, order,
    // grouping and state are compared in one string.
    EXPECT_EQ(items.join(QLatin1Char(' ')), QStringLiteral("\u062A\u0631\u0627\u062C\u0639+ \u0625\u0639\u0627\u062F\u0629- | "
                                                           "\u0642\u0635+ \u0646\u0633\u062E+ \u0644\u0635\u0642- \u062D\u0630\u0641+ | "
                                                           "\u062A\u062D\u062F\u064A\u062F \u0627\u0644\u0643\u0644+"));
    // The items' words are aligned on the right: where their ink ends varies by a glyph's
    // bearing, where it starts by the words' lengths.
    menu->adjustSize();
    QImage drawn(menu->size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    menu->render(&drawn);
    std::vector<int> lefts;
    std::vector<int> rights;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Drawn in from the item's edges so that the menu's frame and the neighbouring items are
        // not counted as words.
        const QRect item = menu->actionGeometry(action).adjusted(4, 2, -4, -2);
        const int background = qGray(drawn.pixel(item.center().x(), item.top()));
        // Starts beyond both ends, so the first inked pixel sets both bounds; right stays at -1 if
        // none is found, which the assertion after the loops catches.
        int left = drawn.width();
        int right = -1;
        // A pixel counts as ink when its grey differs from the item's background by more than 60
        // of 255 levels, which leaves out the faintest smoothed edges.
        for (int y = item.top(); y <= item.bottom(); ++y)
            for (int x = item.left(); x <= item.right(); ++x)
                if (std::abs(qGray(drawn.pixel(x, y)) - background) > 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, 0) << "no words drawn for " << action->text().toStdString();
        lefts.push_back(left);
        rights.push_back(right);
    }
    const auto spread = [](const std::vector<int>& xs) {
        return *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end());
    };
    // Right-aligned words end almost together and start far apart. If the ends differ by 3 pixels,
    // the starts must differ by more than 9; left-aligned words would turn this round and fail.
    EXPECT_LT(3 * spread(rights), spread(lefts)) << "ends " << spread(rights) << ", starts " << spread(lefts);
    // Select all is the last item. Both characters of "12" become selected, up from the one chosen
    // earlier, so the item really acts on the box.
    menu->actions().constLast()->trigger();
    EXPECT_EQ(shown.box->selectionLength(), 2) << "select all";
    menu->close();
    // The old menu has to go before the next one opens; otherwise findChild could return it again
    // and the keyboard check would pass without a new menu.
    delete menu;

    // Shift+F10 opens it from the keyboard, at the cursor.
    press(shown.box, Qt::Key_F10, Qt::ShiftModifier);
    menu = shown.box->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr) << "Shift+F10";
    // A corner of the menu at the cursor (the right one, as the menu reads right to left).
    EXPECT_TRUE(menu->geometry().adjusted(-2, -2, 2, 2).contains(shown.box->mapToGlobal(shown.box->cursorRect().center())));
    menu->close();
    delete menu;
}

} // namespace
