// Cases of a text box, as sequences of what a user and the program do, with the box's state
// after them. The model's tests run cases() on the model; both faces' tests run faceCases()
// through their key events, so the two faces are held to the same table.
#pragma once

#include "platform/text_box_keys.h"

#include <cstddef>
#include <string>
#include <vector>

namespace box_cases {

using platform::TextBoxKey;

struct Step {
    enum Kind { Key, Type, Commit, Program, Clipboard } kind;
    platform::TextBoxKeyPress key {};
    std::u16string text;
    std::ptrdiff_t replaceFrom = 0; // an input method's commit over text around the cursor
    std::size_t replaceLength = 0;
};

inline Step key(TextBoxKey k) { return {Step::Key, {k}}; }
inline Step shift(TextBoxKey k) { return {Step::Key, {k, true}}; }
inline Step ctrl(TextBoxKey k) { return {Step::Key, {k, false, true}}; }
inline Step ctrlShift(TextBoxKey k) { return {Step::Key, {k, true, true}}; }
inline Step alt(TextBoxKey k) { return {Step::Key, {k, false, false, true}}; }
inline Step type(std::u16string text) { return {Step::Type, {}, std::move(text)}; }
inline Step commit(std::u16string text, std::ptrdiff_t from = 0, std::size_t length = 0)
{
    return {Step::Commit, {}, std::move(text), from, length};
}
inline Step program(std::u16string text) { return {Step::Program, {}, std::move(text)}; }
inline Step clipboard(std::u16string text) { return {Step::Clipboard, {}, std::move(text)}; }

struct Case {
    const char* what;
    std::u16string start; // set as a program sets it, with no history, the cursor at its end
    std::vector<Step> steps;
    std::u16string text;
    std::size_t cursor;
    std::size_t anchor;
    std::size_t undoSteps;
    std::u16string clipboard = {}; // what the clipboard holds after, where it matters
};

constexpr auto Left = TextBoxKey::Left;
constexpr auto Right = TextBoxKey::Right;
constexpr auto Home = TextBoxKey::Home;
constexpr auto End = TextBoxKey::End;
constexpr auto Backspace = TextBoxKey::Backspace;
constexpr auto Delete = TextBoxKey::Delete;
constexpr auto Insert = TextBoxKey::Insert;
constexpr auto A = TextBoxKey::A;
constexpr auto C = TextBoxKey::C;
constexpr auto V = TextBoxKey::V;
constexpr auto X = TextBoxKey::X;
constexpr auto Y = TextBoxKey::Y;
constexpr auto Z = TextBoxKey::Z;

// Boxes read right to left: over Arabic letters, which the screen shows in reading order,
// Left moves on through the text and Right back, with or without a layout.
inline const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        // What is typed goes in as it is, format characters included.
        {"format characters are typed", u"",
         {type(u"4"), type(u"\u200E"), type(u"2"), type(u"\u200F"), type(u"\u061C"), type(u"\u200B"), type(u"\u200C")},
         u"4\u200E2\u200F\u061C\u200B\u200C", 7, 7, 1},
        {"typing is one step of undo", u"1", {type(u"8"), type(u"8"), ctrl(Z)}, u"1", 1, 1, 0},
        {"redo makes it again", u"1", {type(u"8"), type(u"8"), ctrl(Z), ctrlShift(Z)}, u"188", 3, 3, 1},
        {"ctrl y redoes", u"1", {type(u"8"), ctrl(Z), ctrl(Y)}, u"18", 2, 2, 1},
        {"a move ends the typing step", u"ab", {type(u"c"), key(Home), type(u"d"), ctrl(Z)}, u"abc", 0, 0, 1},
        {"alt backspace undoes", u"ab", {key(Backspace), alt(Backspace)}, u"ab", 2, 2, 0},
        {"a new edit drops what was undone", u"1", {type(u"2"), ctrl(Z), type(u"3"), ctrl(Y)}, u"13", 2, 2, 1},
        // Moving over Arabic letters, where reading order and the screen agree.
        {"left is on", u"\u0627\u0628\u062C\u062F", {key(Home), key(Left), key(Left)}, u"\u0627\u0628\u062C\u062F", 2, 2, 0},
        {"right is back", u"\u0627\u0628\u062C\u062F", {key(Right)}, u"\u0627\u0628\u062C\u062F", 3, 3, 0},
        {"shift selects", u"\u0627\u0628\u062C\u062F", {key(Home), shift(Left), shift(Left)}, u"\u0627\u0628\u062C\u062F", 2, 0, 0},
        {"right collapses a selection to its right end", u"\u0627\u0628\u062C\u062F", {ctrl(A), key(Right)},
         u"\u0627\u0628\u062C\u062F", 0, 0, 0},
        {"shift home selects to the start", u"abc", {shift(Home)}, u"abc", 0, 3, 0},
        {"a surrogate pair is one character", u"\u0628\U0001EE01\u062C", {key(Right), key(Right), key(Left)},
         u"\u0628\U0001EE01\u062C", 3, 3, 0},
        {"ctrl left moves by words", u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645", {key(Home), ctrl(Left)},
         u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645", 6, 6, 0},
        {"ctrl shift right selects a word back", u"12 34", {ctrlShift(Right)}, u"12 34", 3, 5, 0},
        // Deleting.
        {"backspace", u"\u0627\u0628\u062C\u062F", {key(Right), key(Right), key(Backspace)}, u"\u0627\u062C\u062F", 1, 1, 1},
        {"delete", u"\u0627\u0628\u062C\u062F", {key(Home), key(Left), key(Delete)}, u"\u0627\u062C\u062F", 1, 1, 1},
        {"backspace takes a vowel sign alone", u"\u0628\u064E", {key(Backspace)}, u"\u0628", 1, 1, 1},
        {"delete takes the letter with its sign", u"\u0628\u064E\u0643", {key(Home), key(Delete)}, u"\u0643", 0, 0, 1},
        {"backspace takes an emoji sequence whole", u"a\U0001F469\u200D\U0001F4BB", {key(Backspace)}, u"a", 1, 1, 1},
        {"backspace takes a flag whole", u"\U0001F1F8\U0001F1E6", {key(Backspace)}, u"", 0, 0, 1},
        {"backspace takes an emoji with its variation selector", u"\u2764\uFE0F", {key(Backspace)}, u"", 0, 0, 1},
        {"backspace at the start does nothing", u"12", {key(Home), key(Backspace)}, u"12", 0, 0, 0},
        {"delete at the end does nothing", u"12", {key(Delete)}, u"12", 2, 2, 0},
        {"ctrl backspace takes a word", u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645", {ctrl(Backspace)},
         u"\u0645\u0631\u062D\u0628\u0627 ", 6, 6, 1},
        {"ctrl delete takes a word and its space", u"12 34", {key(Home), ctrl(Delete)}, u"34", 0, 0, 1},
        {"select all and delete", u"1234", {ctrl(A), key(Delete)}, u"", 0, 0, 1},
        {"typing replaces a selection", u"\u0627\u0628\u062C\u062F", {key(Home), shift(Left), shift(Left), type(u"9")},
         u"9\u062C\u062F", 1, 1, 1},
        {"undo brings back the selection", u"abc", {shift(Home), type(u"z"), ctrl(Z)}, u"abc", 0, 3, 0},
        // The clipboard.
        {"cut and paste", u"abc", {shift(Home), ctrl(X), ctrl(V), ctrl(V)}, u"abcabc", 6, 6, 3, u"abc"},
        {"shift delete cuts, shift insert pastes", u"ab", {ctrl(A), shift(Delete), shift(Insert)}, u"ab", 2, 2, 2, u"ab"},
        {"ctrl insert copies", u"\u0627\u0628", {shift(Right), ctrl(Insert)}, u"\u0627\u0628", 1, 2, 0, u"\u0628"},
        {"paste over everything is one step", u"abc", {ctrl(A), clipboard(u"x"), ctrl(V), ctrl(Z)}, u"abc", 3, 0, 0},
        {"pasted lines and controls become spaces", u"",
         {clipboard(std::u16string(u"1\r\n2\n3\t4\0005\x7F" u"6\u2028", 13)), ctrl(V)}, u"1 2 3 4 5 6 ", 12, 12, 1},
        {"pasted format characters stay", u"", {clipboard(u"4\u200E2"), ctrl(V)}, u"4\u200E2", 3, 3, 1},
        {"an empty clipboard pastes nothing", u"ab", {clipboard(u""), ctrl(V)}, u"ab", 2, 2, 0},
        // Input methods.
        {"a commit is typed", u"1", {commit(u"\u0663"), commit(u"\u0664"), ctrl(Z)}, u"1", 1, 1, 0},
        {"a commit replaces text before the cursor", u"abc", {commit(u"X", -1, 1)}, u"abX", 3, 3, 1},
        // The program's writes.
        {"a program's write is one step of undo", u"", {type(u"1"), type(u"2"), program(u"3"), ctrl(Z)}, u"12", 2, 2, 1},
        {"and does not join the typing", u"", {type(u"1"), program(u"5"), type(u"2"), ctrl(Z), ctrl(Z)}, u"1", 1, 1, 1},
        {"writing the same text is no step", u"7", {program(u"7")}, u"7", 1, 1, 0},
    };
    return all;
}

// Cases that hold where a face lays the text out: Left and Right move across the screen,
// through runs of digits and Latin read left to right inside the right-to-left line.
//   "12 عربي abc" shows as "abc يبرع 12"; its caret stops from left to right are
//   8 9 10 11 | 7 6 5 4 3 2 | 0 1.  "9-" shows as "-9": 2 1 | 0.
inline const std::vector<Case>& laidOutCases()
{
    static const std::u16string mixed = u"12 \u0639\u0631\u0628\u064A abc";
    static const std::u16string arabic = u"\u0639\u0631\u0628\u064A";
    static const std::vector<Case> all = {
        {"left walks back through the latin and stops at the line's left end", mixed,
         {key(Left), key(Left), key(Left), key(Left)}, mixed, 8, 8, 0},
        {"right leaves the latin for the arabic", mixed, {key(Right), key(Right), key(Right)}, mixed, 5, 5, 0},
        {"left from the start crosses into the arabic", mixed, {key(Home), key(Left), key(Left)}, mixed, 3, 3, 0},
        {"right from the start goes through the digits and stops", mixed, {key(Home), key(Right), key(Right)}, mixed,
         1, 1, 0},
        {"shift left extends across the screen", mixed, {key(Home), shift(Left), shift(Left)}, mixed, 3, 0, 0},
        {"left collapses a selection to its left end", mixed, {ctrl(A), key(Left)}, mixed, 11, 11, 0},
        {"right collapses a selection to its right end", mixed, {ctrl(A), key(Right)}, mixed, 0, 0, 0},
        {"an arrow collapses a mixed selection to its side", mixed,
         {key(Home), shift(Left), shift(Left), key(Right)}, mixed, 0, 0, 0},
        {"ctrl left still moves a word on", mixed, {key(Home), ctrl(Left)}, mixed, 3, 3, 0},
        {"a result with its sign: right moves into it", u"9-", {key(Right), key(Right), key(Right)}, u"9-", 0, 0, 0},
        {"a result with its sign: left stops at its end", u"9-", {key(Left)}, u"9-", 2, 2, 0},
        {"latin alone: left moves left", u"abc", {key(Left), key(Left)}, u"abc", 1, 1, 0},
        {"latin alone: right from the start", u"abc", {key(Home), key(Right)}, u"abc", 1, 1, 0},
        {"latin alone: left collapses to the left", u"abc", {ctrl(A), key(Left)}, u"abc", 0, 0, 0},
        {"digits: shift right selects to the right", u"1234", {key(Home), shift(Right), shift(Right), type(u"9")},
         u"934", 1, 1, 1},
        {"arabic alone: left is on", arabic, {key(Home), key(Left), key(Left)}, arabic, 2, 2, 0},
        {"arabic alone: right stops at its right end", arabic, {key(Home), key(Right)}, arabic, 0, 0, 0},
        // Neutrals take the direction around them: the space between two numbers and the
        // brackets around one run right to left, a trailing space with the line.
        {"a space between numbers is right to left", u"1 2", {key(Home), key(Left), key(Left)}, u"1 2", 3, 3, 0},
        {"brackets around a number", u"(12)", {key(Home), key(Left), key(Left), key(Left)}, u"(12)", 3, 3, 0},
        {"a trailing space after latin", u"abc ", {key(Right), key(Right)}, u"abc ", 0, 0, 0},
        {"arabic-indic digits run left to right", u"\u0661\u0662 \u0639", {key(Home), key(Left)},
         u"\u0661\u0662 \u0639", 2, 2, 0},
        {"a vowel sign goes with its letter", u"\u0628\u064E\u0643 12", {key(Home), key(Left)},
         u"\u0628\u064E\u0643 12", 2, 2, 0},
    };
    return all;
}

// What a face is held to: both tables.
inline std::vector<Case> faceCases()
{
    std::vector<Case> all = cases();
    all.insert(all.end(), laidOutCases().begin(), laidOutCases().end());
    return all;
}

} // namespace box_cases
