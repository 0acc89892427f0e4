// The form's text box window under wine: the shared box cases through its keys and
// characters, its reading order on the screen, the mouse, the messages other programs send
// an edit box, a megabyte pasted, and what a screen reader reads of it.
#include "../text_box_cases.h"

#include "platform/class_registry.h"
#include "static_label_class.h"
#include "platform/form.h"
#include "platform/text_box_model.h"
#include "platform/utf8.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text_box_window.h"
#include "platform/win32/unicode_clipboard.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <imm.h>
#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The comparisons in these tests put both sides through this, so that a mismatch prints as
// readable text and not as a list of code units.
std::string utf8(std::u16string_view text)
{
    return toUtf8(std::u16string(text));
}

// Empties the thread's queue and returns; PeekMessageW does not wait as GetMessageW would. What a
// test posts, such as the mouse messages of click, reaches the box during this loop.
void pumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        win32::dispatchMessage(message);
}

// Messages made by hand do not change the thread's key table, which is where GetKeyState looks for
// a held Shift, Control or Alt. The table is therefore set here; 0x80 is the bit that says a key
// is down.
void setModifiers(bool shift, bool control, bool alt)
{
    BYTE keys[256];
    // Reading the whole table first keeps the other keys and the lock toggles as they were, since
    // SetKeyboardState replaces all 256 entries.
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = control ? 0x80 : 0;
    keys[VK_MENU] = alt ? 0x80 : 0;
    SetKeyboardState(keys);
}

// A key as the keyboard sends it to the focused window, through the message loop's path.
void pressKey(UINT key, bool shift = false, bool control = false, bool alt = false)
{
    // The modifiers are set ahead of the key-down and cleared after the queue is drained, so that
    // messages the key gives rise to are still handled with them held.
    setModifiers(shift, control, alt);
    // Read once, so the key-up goes to the window that got the key-down even when the key, as Tab
    // does, has moved the focus between the two.
    HWND focus = GetFocus();
    // The scan code has its place in bits 16 to 23 of lParam.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    // With Alt held Windows sends the SYS forms of the key messages, and sets bit 29 of lParam.
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    win32::dispatchMessage(MSG{focus, down, key, 1 | scan | (alt ? 1 << 29 : 0), 0, {}});
    // Bits 30 and 31 together say that the key was down before and is now being released; the low
    // word is the repeat count, 1.
    win32::dispatchMessage(MSG{focus, up, key, 1 | scan | (3 << 30) | (alt ? 1 << 29 : 0), 0, {}});
    pumpMessages();
    setModifiers(false, false, false);
}

// Typed text as the keyboard's characters arrive: one WM_CHAR a code unit, a character
// beyond the first plane in two.
void typeText(std::u16string_view text)
{
    // Sent and not posted, so one code unit is fully handled before the next; the window that has
    // the focus receives them, whichever it is.
    for (char16_t c : text)
        SendMessageW(GetFocus(), WM_CHAR, c, 1);
    pumpMessages();
}

// For the letters the virtual key is the code of the capital. The switch has no default, so a
// compiler that warns of unhandled enumerators will point here when a key is added; the 0 after it
// names no key.
UINT virtualKey(TextBoxKey key)
{
    switch (key) {
    case TextBoxKey::Left: return VK_LEFT;
    case TextBoxKey::Right: return VK_RIGHT;
    case TextBoxKey::Home: return VK_HOME;
    case TextBoxKey::End: return VK_END;
    case TextBoxKey::Backspace: return VK_BACK;
    case TextBoxKey::Delete: return VK_DELETE;
    case TextBoxKey::Insert: return VK_INSERT;
    case TextBoxKey::A: return 'A';
    case TextBoxKey::C: return 'C';
    case TextBoxKey::V: return 'V';
    case TextBoxKey::X: return 'X';
    case TextBoxKey::Y: return 'Y';
    case TextBoxKey::Z: return 'Z';
    }
    return 0;
}

std::u16string windowText(HWND box)
{
    const auto length = SendMessageW(box, WM_GETTEXTLENGTH, 0, 0);
    // One unit more than the length, because WM_GETTEXT counts the closing NUL in the size it is
    // given but not in the count it returns. For "12" the buffer is 3 and the answer 2.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const auto got = SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // Cut by the returned count and not at the first NUL, which leaves the closing NUL out.
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// Asks through the two pointers, which carry full 32-bit positions; the packed return value has 16
// bits for each. The pair is in text order and does not tell which end the cursor is at; model()
// does.
std::pair<DWORD, DWORD> selection(HWND box)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// Where the caret stands, in the box, with the cursor at a position.
int caretXAt(HWND box, int position)
{
    // This moves the real cursor and drops the selection, so a test that needs a selection must
    // set it after measuring. GetCaretPos answers for the thread's caret, so the box has to hold
    // the focus.
    SendMessageW(box, EM_SETSEL, position, position);
    POINT caret{};
    GetCaretPos(&caret);
    return caret.x;
}

// Posts any mouse message at half the box's height, button or move, and lets the message loop
// deliver it. The x is in client coordinates and may lie outside the box.
void click(HWND box, UINT message, int x, WPARAM buttons = MK_LBUTTON)
{
    RECT client;
    GetClientRect(box, &client);
    // A negative x survives the packing as a signed 16-bit word: -40 becomes 0xFFD8, which reads
    // back as -40 if taken as signed.
    PostMessageW(box, message, buttons, MAKELPARAM(x, client.bottom / 2));
    pumpMessages();
}

// Every test gets a form of its own, shown, with the focus in the box. The box handle is looked up
// by name in that form and is of no use once TearDown has reset it.
class Win32TextBoxTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A window class must be registered before a window of it can be created, so this runs
        // once ahead of the first form.
        test_support::registerStaticLabelClass(u"test.BoxLabel");
    }

    // A label naming a box of the calculator's size, and a button to take the focus.
    static DesignTable design()
    {
        DesignTable table;
        table.window = {u"Win", u"النافذة", 3000, 1500, {}};
        ControlDesign label;
        label.name = u"Caption";
        label.kind = ControlKind::Outside;
        label.className = u"test.BoxLabel";
        label.place = Placement{150, 1000, 900, 255};
        label.stored.caption = u"العدد الأول";
        // The screen reader test relies on this link: it expects the label's caption as the box's
        // name.
        label.labelFor = u"Box";
        table.controls.push_back(label);
        ControlDesign box;
        box.name = u"Box";
        box.kind = ControlKind::TextBox;
        box.place = Placement{840, 150, 1335, 375};
        // The button is 0 and the box 1, so Tab from the box goes round to the button and the next
        // Tab comes back, which the Tab test relies on.
        box.tabIndex = 1;
        table.controls.push_back(box);
        ControlDesign button;
        button.name = u"Button";
        button.kind = ControlKind::PushButton;
        button.caption = u"زر";
        button.place = Placement{150, 600, 1335, 495};
        button.tabIndex = 0;
        table.controls.push_back(button);
        return table;
    }

    void SetUp() override
    {
        form_.emplace(design());
        form_->show();
        box = win32::control(*form_, u"Box");
        SetFocus(box);
        // Lets the messages left from showing the form and moving the focus run out before the
        // test begins.
        pumpMessages();
    }
    void TearDown() override
    {
        setModifiers(false, false, false);
        // The form goes before the last pump, so that messages posted while it is destroyed are
        // drained here and not in the next test.
        form_.reset();
        pumpMessages();
    }

    // The text as a program sets it, with no history.
    void start(std::u16string_view text)
    {
        // The history is emptied after the text is set, so undoSteps and EM_CANUNDO count what the
        // test does next. The cases also expect the cursor at the end afterwards: "ab" starts with
        // the selection 2, 2.
        form_->setText(u"Box", text);
        SendMessageW(box, EM_EMPTYUNDOBUFFER, 0, 0);
    }
    // The model behind the window tells anchor from cursor, which EM_GETSEL cannot. The pointer is
    // dereferenced unchecked, so box must be a live text box.
    const TextBoxModel& model() const { return *win32::textBoxModel(box); }

    // Optional so that SetUp can build the form and TearDown can destroy it at a chosen moment,
    // before the last messages are pumped.
    std::optional<Form> form_;
    HWND box = nullptr;
};

TEST_F(Win32TextBoxTest, TheSharedBoxCasesThroughItsKeysAndCharacters)
{
    // pressKey and typeText go to whatever has the focus, so without this the cases could be typed
    // into another control.
    ASSERT_EQ(GetFocus(), box);
    for (const box_cases::Case& c : box_cases::faceCases()) {
        // An input method's commit is not the keyboard's; the clipboard's text ends at a NUL
        // on Windows, so a NUL cannot be pasted.
        const auto skipped = [](const box_cases::Step& s) {
            return s.kind == box_cases::Step::Commit
                   || (s.kind == box_cases::Step::Clipboard && s.text.find(u'\0') != std::u16string::npos);
        };
        // One such step drops the whole case, because the later steps and the expected result
        // build on it.
        if (std::any_of(c.steps.begin(), c.steps.end(), skipped))
            continue;
        start(c.start);
        for (const box_cases::Step& step : c.steps) {
            switch (step.kind) {
            case box_cases::Step::Key:
                pressKey(virtualKey(step.key.key), step.key.shift, step.key.control, step.key.alt);
                break;
            case box_cases::Step::Type:
                typeText(step.text);
                break;
            case box_cases::Step::Program:
                // Set without emptying the undo history, unlike start, so the expected undoSteps
                // takes in whatever this step does to it.
                form_->setText(u"Box", step.text);
                break;
            case box_cases::Step::Clipboard:
                ASSERT_TRUE(win32::putClipboardText(box, step.text)) << c.what;
                break;
            // Not reached, since cases with a commit were passed over above; it is here so that
            // the switch names the kind.
            case box_cases::Step::Commit:
                break;
            }
        }
        EXPECT_EQ(utf8(windowText(box)), utf8(c.text)) << c.what;
        // Cursor and anchor are compared apart, so a selection made in the wrong direction fails
        // although its range is right.
        EXPECT_EQ(model().cursor(), c.cursor) << c.what;
        EXPECT_EQ(model().anchor(), c.anchor) << c.what;
        EXPECT_EQ(model().undoSteps(), c.undoSteps) << c.what;
        // An empty expectation means that the case says nothing about the clipboard.
        if (!c.clipboard.empty())
            EXPECT_EQ(utf8(win32::clipboardText(box)), utf8(c.clipboard)) << c.what;
    }
}

TEST_F(Win32TextBoxTest, AnInputMethodsCommitIsTypedAtTheCaret)
{
    start(u"12");
    // The caret stands between the two digits, so text put at the end or over the whole would
    // show.
    SendMessageW(box, EM_SETSEL, 1, 1);
    HIMC context = ImmGetContext(box);
    ASSERT_NE(context, nullptr);
    const std::wstring composed = L"\u0663\u0664";
    // The length is in bytes: two code units of two bytes make 4.
    ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(composed.c_str()),
                                         static_cast<DWORD>(composed.size() * sizeof(wchar_t)), nullptr, 0));
    // Completing the composition turns the string just set into a result, as when a user accepts
    // it in the input method.
    ASSERT_TRUE(ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
    ImmReleaseContext(box, context);
    pumpMessages();
    EXPECT_EQ(utf8(windowText(box)), "1\u0663\u06642");
    // Position 1 and the two committed digits make 3, ahead of the old "2".
    EXPECT_EQ(model().cursor(), 3u);
}

TEST_F(Win32TextBoxTest, EnterEscapeAndTabRunNothingInTheBoxAndTabLeavesIt)
{
    start(u"12");
    pressKey(VK_RETURN);
    pressKey(VK_ESCAPE);
    EXPECT_EQ(utf8(windowText(box)), "12");
    EXPECT_EQ(GetFocus(), box);
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), win32::control(*form_, u"Button"));
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), box);
    // start left the cursor at 2 with nothing selected, so the range 0 to 2 comes from the return
    // by Tab.
    EXPECT_EQ(selection(box), (std::pair<DWORD, DWORD>{0, 2})) << "reached by Tab, its text is selected";
}

// The line as the box draws it, read back from its pixels: the columns that hold ink, in
// runs, each with the rows its ink spans.
struct InkRun {
    // Both ends are inclusive: a run one column wide has left equal to right, and its height is
    // bottom - top + 1.
    int left, right, top, bottom;
};

// The box's client area as it paints it, 32-bit pixels row by row.
std::vector<std::uint32_t> pixelsOf(HWND box, int& width)
{
    RECT client;
    GetClientRect(box, &client);
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down, and 32-bit rows need no padding,
    // so the pixel at x, y is at y * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // The box draws into the memory bitmap, so the result does not depend on what covers the
    // window on the screen.
    SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // GDI may hold drawing calls back in a batch; without the flush the bits could be read before
    // they are drawn.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // Copied out while the bitmap lives, as the bits belong to it and go with DeleteObject.
    std::vector<std::uint32_t> pixels(first, first + client.right * client.bottom);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    width = client.right;
    return pixels;
}

std::vector<InkRun> inkRuns(HWND box)
{
    RECT client;
    GetClientRect(box, &client);
    int width = 0;
    const std::vector<std::uint32_t> pixels = pixelsOf(box, width);
    const auto inked = [&](int x, int y) {
        const std::uint32_t p = pixels[y * client.right + x];
        // Ink is a pixel whose channels average below 128: grey 127 adds up to 381 and counts,
        // grey 128 gives 384 and does not. This takes dark text on a light field for granted.
        return ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) < 3 * 128;
    };
    std::vector<InkRun> runs;
    for (int x = 0; x < client.right; ++x) {
        // Both start outside the box, so the first inked row sets them; a column without ink keeps
        // bottom at -1 and so ends the run.
        int top = client.bottom;
        int bottom = -1;
        for (int y = 0; y < client.bottom; ++y)
            if (inked(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (bottom < 0)
            continue;
        // The column joins the last run if its left neighbour had ink. Ink in columns 4, 5 and 8
        // gives the runs 4 to 5 and 8 to 8, in order from the left.
        if (!runs.empty() && runs.back().right == x - 1) {
            InkRun& run = runs.back();
            run.right = x;
            run.top = std::min(run.top, top);
            run.bottom = std::max(run.bottom, bottom);
        } else {
            runs.push_back({x, x, top, bottom});
        }
    }
    return runs;
}

TEST_F(Win32TextBoxTest, ANegativeResultReadsRightToLeftWithItsMinusOnTheRight)
{
    SetFocus(win32::control(*form_, u"Button")); // no caret in the picture
    start(u"-9");
    const std::vector<InkRun> runs = inkRuns(box);
    ASSERT_EQ(runs.size(), 2u) << "the digit and the minus, apart";
    const InkRun& nine = runs[0];
    const InkRun& minus = runs[1];
    // The runs come from the left, so a tall first one is the digit. If the minus is 2 rows high,
    // the digit must span at least 8.
    EXPECT_GT(nine.bottom - nine.top, 3 * (minus.bottom - minus.top + 1))
        << "the flat stroke stands right of the tall one: 9-";
    // Centred in the box.
    RECT client;
    GetClientRect(box, &client);
    // Equal margins make the two outer edges add up to about the width. The tolerance is on the
    // sum, so 6 allows the middle to be off by 3 pixels.
    EXPECT_LE(std::abs((nine.left + minus.right) - client.right), 6);
}

TEST_F(Win32TextBoxTest, ASelectionRedrawsOnlyItsOwnCharactersInTheHighlight)
{
    int width = 0;
    const auto count = [&](auto&& test) {
        const std::vector<std::uint32_t> pixels = pixelsOf(box, width);
        return std::count_if(pixels.begin(), pixels.end(), test);
    };
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // The channels are picked from opposite ends: a bitmap pixel has blue in its lowest byte, a
    // COLORREF has red there.
    const auto resembles = [](std::uint32_t p, COLORREF c) {
        return std::abs(int(p >> 16 & 0xFF) - GetRValue(c)) + std::abs(int(p >> 8 & 0xFF) - GetGValue(c))
                   + std::abs(int(p & 0xFF) - GetBValue(c)) < 60;
    };
    // Ink of the text colour, its smoothed edges included (a thin face draws in greys):
    // well off the field's colour, and not the highlight's.
    const COLORREF field = GetSysColor(COLOR_WINDOW);
    const auto inText = [&](std::uint32_t p) {
        const auto distance = [&](COLORREF c) {
            return std::abs(int(p >> 16 & 0xFF) - GetRValue(c)) + std::abs(int(p >> 8 & 0xFF) - GetGValue(c))
                   + std::abs(int(p & 0xFF) - GetBValue(c));
        };
        return distance(field) > 120 && distance(GetSysColor(COLOR_HIGHLIGHT)) > 120;
    };
    const auto inHighlight = [&](std::uint32_t p) { return resembles(p, highlight); };
    // Western digits, and Arabic-Indic ones, which may come from another font than the
    // box's.
    const std::pair<std::u16string, int> cases[] = {{u"12", 1}, {u"\u0661\u0662\u066B\u0665", 2}};
    for (const auto& [text, selected] : cases) {
        start(text);
        const auto whole = count(inText);
        ASSERT_GT(whole, 10) << utf8(text);
        EXPECT_EQ(count(inHighlight), 0) << utf8(text);
        // Anchor at the end and cursor before it: for "12" this sends 2 and 1, and the "2" is
        // selected.
        SendMessageW(box, EM_SETSEL, text.size(), text.size() - selected); // the last characters
        const auto unselected = count(inText);
        // Both bounds matter: too little text colour means the unselected part was lost or
        // recoloured, and as much as before means the selected part was not redrawn. With 40 such
        // pixels at first, more than 10 and fewer than 40 must stay.
        EXPECT_GT(unselected, whole / 4) << utf8(text) << ": the rest keeps the text colour";
        EXPECT_LT(unselected, whole) << utf8(text);
        EXPECT_GT(count(inHighlight), 10) << utf8(text);
    }
}

TEST_F(Win32TextBoxTest, MixedTextStandsInRightToLeftReadingOrderAndTheCaretFollows)
{
    // "abc عربي 12" shows as "12 عربي abc": the Latin word at the right, the digits at
    // the left, the Arabic word between.
    start(u"abc \u0639\u0631\u0628\u064A 12");
    // Measured inside the words, as the caret between two directions has two possible places. 1 is
    // after the "a", 6 after two Arabic letters and 10 between the digits.
    const int latin = caretXAt(box, 1);
    const int arabic = caretXAt(box, 6);
    const int digits = caretXAt(box, 10);
    EXPECT_GT(latin, arabic);
    EXPECT_GT(arabic, digits);
    // Within each run the characters go their own way: Latin and digits to the right.
    EXPECT_GT(caretXAt(box, 2), latin);
    EXPECT_LT(caretXAt(box, 7), arabic);
    // 11 is the end of the text, yet the caret is expected at the right of the "2", following the
    // digits and not the paragraph.
    EXPECT_GT(caretXAt(box, 11), digits);
}

TEST_F(Win32TextBoxTest, ALongTextScrollsSoTheCaretAlwaysShowsAndStaysPutWithinView)
{
    // Ten code units repeated 30 times, 300 in all, with the direction changing between letters
    // and digits.
    std::u16string text;
    for (int i = 0; i < 30; ++i)
        text += u"\u0639\u062F\u062F 12345 ";
    start(text);
    RECT client;
    GetClientRect(box, &client);
    const int length = static_cast<int>(text.size());
    // Wherever the cursor goes the text under it is in view: a step back from there moves
    // the caret by a character, and not the text under it. (A step on at the box's edge
    // may move the text instead.)
    for (const int position : {length - 1, 1, length / 2, 5, length - 3}) {
        // The later position is measured first, so that the second call is the step back described
        // above.
        const int next = caretXAt(box, position + 1);
        const int x = caretXAt(box, position);
        EXPECT_GE(std::min(x, next), 0) << position;
        EXPECT_LT(std::max(x, next), client.right) << position;
        EXPECT_GT(std::abs(next - x), 0) << position;
        // A jump of a quarter of the box would mean that the text had scrolled under the caret.
        EXPECT_LT(std::abs(next - x), client.right / 4) << position;
    }
}

TEST_F(Win32TextBoxTest, ClicksPlaceTheCaretDragsSelectAndDoubleAndTripleClicksTakeAWordAndAll)
{
    // Arabic runs right to left: position 0 at the right, 9 at the left.
    start(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645");
    // Position 1 is inside the first word and 7 inside the second, which starts at 6. The x values
    // hold for all the cases because the text does not change.
    const int at1 = caretXAt(box, 1);
    const int at7 = caretXAt(box, 7);
    ASSERT_GT(at1, at7);
    RECT client;
    GetClientRect(box, &client);
    const int pastRight = client.right + 40;
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, int>> mouse; // message, x
        // The anchor is where the press fell and the cursor where the drag ended, so a drag
        // towards the start is written 7, 0.
        std::size_t anchor, cursor;
    };
    // Windows has no message for a triple click: the third press comes as a plain WM_LBUTTONDOWN,
    // and the box has to tell it by its closeness to the double click.
    const std::vector<Case> cases = {
        {"a click after the first letter", {{WM_LBUTTONDOWN, at1}, {WM_LBUTTONUP, at1}}, 1, 1},
        {"a drag into the second word", {{WM_LBUTTONDOWN, at1}, {WM_MOUSEMOVE, at7}, {WM_LBUTTONUP, at7}}, 1, 7},
        {"a drag past the right edge", {{WM_LBUTTONDOWN, at7}, {WM_MOUSEMOVE, pastRight}, {WM_LBUTTONUP, pastRight}}, 7, 0},
        {"a drag past the left edge", {{WM_LBUTTONDOWN, at1}, {WM_MOUSEMOVE, -40}, {WM_LBUTTONUP, -40}}, 1, 9},
        {"a double click takes the word", {{WM_LBUTTONDOWN, at7}, {WM_LBUTTONUP, at7}, {WM_LBUTTONDBLCLK, at7},
                                           {WM_LBUTTONUP, at7}}, 6, 9},
        {"a third click takes all",
         {{WM_LBUTTONDOWN, at1}, {WM_LBUTTONUP, at1}, {WM_LBUTTONDBLCLK, at1}, {WM_LBUTTONUP, at1},
          {WM_LBUTTONDOWN, at1}, {WM_LBUTTONUP, at1}}, 0, 9},
    };
    for (const Case& c : cases) {
        // No case expects 2, 2, so one whose mouse messages did nothing cannot pass on what was
        // there before.
        SendMessageW(box, EM_SETSEL, 2, 2);
        Sleep(GetDoubleClickTime() + 20); // no click of the case before counts
        // By the time of a button-up the left button is no longer held, so its flag is left out.
        for (const auto& [message, x] : c.mouse)
            click(box, message, x, message == WM_LBUTTONUP ? 0 : MK_LBUTTON);
        EXPECT_EQ(model().anchor(), c.anchor) << c.what;
        EXPECT_EQ(model().cursor(), c.cursor) << c.what;
    }
}

TEST_F(Win32TextBoxTest, AnswersTheMessagesProgramsSendAnEditBox)
{
    struct Sent {
        UINT message;
        WPARAM wParam;
        const char16_t* text; // lParam, or a number when null
        LPARAM number = 0;
        // Left empty where the message's answer is not checked.
        std::optional<LRESULT> returns = {};
    };
    struct Case {
        const char* what;
        std::u16string start;
        std::vector<Sent> sent;
        std::u16string text;
        DWORD selectionStart, selectionEnd;
        bool canUndo;
        std::u16string clipboard = {}; // what the clipboard holds before and, for cuts, after
    };
    // Positions past the end are cut to it, so 2 to 99 selects 2 to 4, and a start of -1 drops the
    // selection at its end, 3. Pasting one digit over "bc" leaves the cursor at 1 + 1 = 2. Each
    // EM_REPLACESEL is an undo step of its own: after two of them the third EM_UNDO answers FALSE.
    const std::vector<Case> cases = {
        {"set text", u"abc", {{WM_SETTEXT, 0, u"\u0661\u0662", 0, TRUE}}, u"\u0661\u0662", 2, 2, true},
        {"set no text", u"abc", {{WM_SETTEXT, 0, nullptr, 0, TRUE}}, u"", 0, 0, true},
        {"select a range", u"abcd", {{EM_SETSEL, 1, nullptr, 3}}, u"abcd", 1, 3, false},
        {"select all", u"abcd", {{EM_SETSEL, 0, nullptr, -1}}, u"abcd", 0, 4, false},
        {"select backwards", u"abcd", {{EM_SETSEL, 3, nullptr, 1}}, u"abcd", 1, 3, false},
        {"select past the end", u"abcd", {{EM_SETSEL, 2, nullptr, 99}}, u"abcd", 2, 4, false},
        {"deselect", u"abcd", {{EM_SETSEL, 1, nullptr, 3}, {EM_SETSEL, static_cast<WPARAM>(-1), nullptr, 0}},
         u"abcd", 3, 3, false},
        {"replace the selection", u"abcd", {{EM_SETSEL, 1, nullptr, 3}, {EM_REPLACESEL, TRUE, u"XY"}}, u"aXYd", 3, 3,
         true},
        {"clear", u"abcd", {{EM_SETSEL, 1, nullptr, 3}, {WM_CLEAR, 0, nullptr}}, u"ad", 1, 1, true},
        {"copy", u"abcd", {{EM_SETSEL, 1, nullptr, 3}, {WM_COPY, 0, nullptr}}, u"abcd", 1, 3, false, u"bc"},
        {"cut", u"abcd", {{EM_SETSEL, 1, nullptr, 3}, {WM_CUT, 0, nullptr}}, u"ad", 1, 1, true, u"bc"},
        {"paste", u"abcd", {{EM_SETSEL, 1, nullptr, 3}, {WM_PASTE, 0, nullptr}}, u"a\u0663d", 2, 2, true, u"\u0663"},
        {"undo", u"ab", {{EM_REPLACESEL, TRUE, u"c"}, {WM_UNDO, 0, nullptr, 0, TRUE}}, u"ab", 2, 2, false},
        {"undo twice", u"ab",
         {{EM_REPLACESEL, TRUE, u"c"}, {EM_REPLACESEL, TRUE, u"d"}, {EM_UNDO, 0, nullptr, 0, TRUE},
          {EM_UNDO, 0, nullptr, 0, TRUE}, {EM_UNDO, 0, nullptr, 0, FALSE}},
         u"ab", 2, 2, false},
        {"can undo", u"ab", {{EM_REPLACESEL, TRUE, u"c"}, {EM_CANUNDO, 0, nullptr, 0, TRUE}}, u"abc", 3, 3, true},
        {"nothing to undo", u"ab", {{EM_CANUNDO, 0, nullptr, 0, FALSE}}, u"ab", 2, 2, false},
    };
    for (const Case& c : cases) {
        start(c.start);
        // A case that names no clipboard text gets a "-", so nothing from an earlier case stays
        // there.
        win32::putClipboardText(box, c.clipboard.empty() ? u"-" : c.clipboard);
        for (const Sent& s : c.sent) {
            const LPARAM lParam = s.text ? reinterpret_cast<LPARAM>(s.text) : s.number;
            const LRESULT result = SendMessageW(box, s.message, s.wParam, lParam);
            if (s.returns)
                EXPECT_EQ(result, *s.returns) << c.what << ": message " << s.message;
        }
        EXPECT_EQ(utf8(windowText(box)), utf8(c.text)) << c.what;
        EXPECT_EQ(SendMessageW(box, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(c.text.size())) << c.what;
        EXPECT_EQ(selection(box), (std::pair<DWORD, DWORD>{c.selectionStart, c.selectionEnd})) << c.what;
        // The start is in the low word and the end in the high one: 1 and 3 pack to 0x00030001.
        EXPECT_EQ(SendMessageW(box, EM_GETSEL, 0, 0), MAKELRESULT(c.selectionStart, c.selectionEnd)) << c.what;
        EXPECT_EQ(SendMessageW(box, EM_CANUNDO, 0, 0) != 0, c.canUndo) << c.what;
        if (!c.clipboard.empty())
            EXPECT_EQ(utf8(win32::clipboardText(box)), utf8(c.clipboard)) << c.what;
    }

    // WM_GETTEXT fills what the buffer holds, ending it with a NUL.
    start(u"\u0661\u0662\u0663");
    // Filled with letters so that a missing NUL would show. Three units hold two of the three
    // digits and the NUL, and the answer counts the two.
    wchar_t small[3] = {L'x', L'x', L'x'};
    EXPECT_EQ(SendMessageW(box, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_EQ(std::wstring(small), L"\u0661\u0662");
    EXPECT_EQ(SendMessageW(box, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);
    // Past 65535 EM_GETSEL's packed answer cannot hold it; the pointers still do.
    start(std::u16string(70000, u'1'));
    EXPECT_EQ(SendMessageW(box, EM_GETSEL, 0, 0), -1);
    EXPECT_EQ(selection(box), (std::pair<DWORD, DWORD>{70000, 70000}));
}

TEST_F(Win32TextBoxTest, AMegabytePastedIsTakenWholeAndAKeystrokeAfterItShapesOnlyWhatShows)
{
    std::u16string megabyte;
    megabyte.reserve(1 << 20);
    // Counted in code units, not bytes. The phrase has 13, so the loop stops at 1,048,580, the
    // first multiple of 13 not below 1,048,576.
    while (megabyte.size() < (1 << 20))
        megabyte += u"١٢٣ abc عربي ";
    ASSERT_TRUE(win32::putClipboardText(box, megabyte));
    start(u"");
    pressKey('V', false, true);
    ASSERT_EQ(model().length(), megabyte.size());
    // Paints at once if anything is invalid, so the laid out length read below belongs to the
    // current text and not to a paint still waiting.
    UpdateWindow(box);
    typeText(u"9");
    UpdateWindow(box);
    EXPECT_EQ(model().length(), megabyte.size() + 1);
    // The paste left the cursor at the end, so the digit is the last character.
    EXPECT_EQ(model().text().back(), u'9');
    EXPECT_GT(win32::textBoxLaidOutLength(box), 0u);
    // A small fixed bound against a million units: the layout may cover what shows and a little
    // round it, not the text.
    EXPECT_LT(win32::textBoxLaidOutLength(box), 4096u);
    // The start is as far as can be from what was laid out, so the jump must not make the box lay
    // out the stretch between.
    pressKey(VK_HOME);
    UpdateWindow(box);
    EXPECT_LT(win32::textBoxLaidOutLength(box), 4096u);
    EXPECT_EQ(model().cursor(), 0u);
}

TEST_F(Win32TextBoxTest, AScreenReaderReadsAnEditableTextNamedByItsLabelWithTheBoxsText)
{
    start(u"١٢٫٥");
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(box, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    // CHILDID_SELF in an integer VARIANT asks about the object itself and not one of its children.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    ASSERT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TEXT);
    // Takes the getter as a member pointer, so name and value are read in one way. The caller owns
    // the BSTR: it is copied by its stored length and then freed, and a null one reads as empty
    // text.
    const auto read = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
        BSTR text = nullptr;
        EXPECT_EQ((object->*get)(self, &text), S_OK);
        const std::u16string got = text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text))
                                        : std::u16string();
        SysFreeString(text);
        return utf8(got);
    };
    EXPECT_EQ(read(&IAccessible::get_accName), "العدد الأول");
    EXPECT_EQ(read(&IAccessible::get_accValue), "١٢٫٥");
    typeText(u"7");
    // The same object is asked again, so its value must follow the box and not be a copy from when
    // it was obtained.
    EXPECT_EQ(read(&IAccessible::get_accValue), "١٢٫٥7");
    VARIANT state{};
    ASSERT_EQ(object->get_accState(self, &state), S_OK);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSED);
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSABLE);
    // AccessibleObjectFromWindow handed over a reference, which is given back here.
    object->Release();
}

} // namespace
