/*
 * Implements an edit box as a window class of its own. Each window owns a TextBoxWindow, kept in
 * its user data, which turns messages into calls on a TextBoxModel and then calls refresh(). That
 * takes the model's changes, drops the old layout, moves the caret and notifies the parent and
 * assistive tools. laidOut() shapes a slice of text around the caret when next needed and sets the
 * scroll, so sliceStart_ and scroll_ may be read only after it. The free functions at the end
 * reach the same object through the window handle.
 */
#include "platform/win32/text_box_window.h"

#include "platform/out_of_memory.h"
#include "platform/text_box_keys.h"
#include "platform/text_box_menu.h"
#include "platform/text_box_pointer.h"
#include "platform/win32/dpi.h"
#include "platform/win32/shaped_line.h"
#include "platform/win32/text_box_accessible.h"
#include "platform/win32/unicode_clipboard.h"
#include "platform/win32/windows_text.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace platform::win32 {
namespace {

// The caret may stand anywhere in the box: laid out at least this many code units either
// side of it, and two for each pixel across, so the slice fills the box at a pixel each.
constexpr std::size_t leastReach = 256;

bool isDown(int key)
{
    // The high-order bit means the key is down, which makes the value negative. The state is that
    // of the message being handled, not of the keyboard at this instant.
    return GetKeyState(key) < 0;
}

// The clipboard as the box's keys and menu use it: CF_UNICODETEXT, owned by the box.
class WindowClipboard final : public TextBoxClipboard {
public:
    explicit WindowClipboard(HWND owner) : owner_(owner) {}
    std::u16string text() const override { return clipboardText(owner_); }
    void setText(std::u16string_view text) override { putClipboardText(owner_, text); }

private:
    HWND owner_;
};

// The shaped slice as the box's keys ask for it, in the model's positions.
class SliceLayout final : public TextBoxLayout {
public:
    // Holds a reference to the shaped line, so it must not be used once the layout is dropped.
    SliceLayout(const ShapedLine& line, std::size_t start) : line_(line), start_(start) {}
    std::optional<std::size_t> visualNeighbour(std::size_t position, bool toTheLeft) const override
    {
        // The slice's far end counts as inside. With a start of 1000 and a length of 600, position
        // 1600 is answered and 1601 is not; position 1250 is looked up as 250 and the result
        // shifted back.
        if (position < start_ || position > start_ + static_cast<std::size_t>(line_.length()))
            return std::nullopt;
        return start_ + static_cast<std::size_t>(line_.visualNeighbour(static_cast<int>(position - start_), toTheLeft));
    }

private:
    const ShapedLine& line_;
    std::size_t start_;
};

// Lives from WM_NCCREATE to WM_NCDESTROY. A null line_ means the layout is out of date; whatever
// changes the text, caret, font, size or style must drop it.
class TextBoxWindow {
public:
    explicit TextBoxWindow(HWND window) : window_(window), clipboard_(window) {}
    ~TextBoxWindow()
    {
        line_.reset(); // its analysis belongs to the DC
        if (dc_)
            DeleteDC(dc_); // before the bitmap, which cannot go while it is selected
        if (bitmap_)
            DeleteObject(bitmap_);
    }
    TextBoxWindow(const TextBoxWindow&) = delete;
    TextBoxWindow& operator=(const TextBoxWindow&) = delete;

    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam);

    const TextBoxModel& model() const { return model_; }
    // Reports the layout as it stands and never causes one, so it is 0 just after a change in an
    // unfocused box.
    std::size_t laidOutLength() const { return line_ ? static_cast<std::size_t>(line_->length()) : 0; }
    void setText(std::u16string_view text)
    {
        model_.setText(text);
        refresh();
    }
    const std::u16string& name() const { return name_; }
    void setName(std::u16string_view name) { name_ = std::u16string(name); }

private:
    bool rightToLeft() const { return (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0; }
    bool readOnly() const { return (GetWindowLongW(window_, GWL_STYLE) & ES_READONLY) != 0; }
    bool focused() const { return GetFocus() == window_; }

    HDC measuringDc();
    // The area the text is laid out in: the client area less a margin either side.
    RECT textArea() const;
    void invalidateLayout() { line_.reset(); }
    const ShapedLine& laidOut();
    // Converts an x in the line to one in the client area, and needs a current scroll_. With the
    // area's left at 2 and a scroll of 30, line x 100 is at 72.
    int screenX(int lineX) const { return textArea().left + lineX - scroll_; }
    int lineTop() const;
    std::size_t positionAt(int x);

    // After every change of the model: what it moved is laid out and drawn again.
    void refresh();
    void makeCaret();
    void placeCaret();
    void placeComposition();

    void paint(HDC target);
    bool key(WPARAM key);
    void character(wchar_t c);
    void contextMenu(POINT at);
    void leftButtonDown(POINT point);
    void composition(LPARAM flags);

    HWND window_;
    WindowClipboard clipboard_;
    TextBoxModel model_;
    // Belongs to whoever sent WM_SETFONT; the destructor leaves it alone.
    HFONT font_ = nullptr;
    HDC dc_ = nullptr;          // shapes and draws; the slice's analysis belongs to it
    HBITMAP bitmap_ = nullptr;  // the frame drawn before it is shown
    SIZE bitmapSize_{};
    // Null until laidOut() builds it, and again after invalidateLayout().
    std::unique_ptr<ShapedLine> line_;
    std::size_t sliceStart_ = 0;
    int scroll_ = 0; // the line's x at the text area's left edge
    // A text position and where it stood in the text area at the last layout, so the
    // text stays put while the caret moves within view.
    std::optional<std::size_t> reference_;
    int referenceX_ = 0;
    std::u16string name_; // for screen readers
    wchar_t highSurrogate_ = 0; // the first half of a character typed in two messages
    TextBoxPointer pointer_;
    bool caretMade_ = false;
};

TextBoxWindow* boxOf(HWND window)
{
    // The class is checked before the cast, since another window's user data would be something
    // else entirely. The result is also null once WM_NCDESTROY has cleared the pointer.
    return isTextBox(window) ? reinterpret_cast<TextBoxWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                             : nullptr;
}

HDC TextBoxWindow::measuringDc()
{
    // Made on first use and kept for the window's life. A font set earlier is selected here; one
    // set later is selected by WM_SETFONT.
    if (!dc_) {
        dc_ = CreateCompatibleDC(nullptr);
        if (font_)
            SelectObject(dc_, font_);
    }
    return dc_;
}

RECT TextBoxWindow::textArea() const
{
    RECT client{};
    GetClientRect(window_, &client);
    // At most a quarter of the width, so a very narrow box keeps some room: 4 pixels across gives
    // a margin of 1 and an area from 1 to 3.
    const int margin = std::min<int>(scaled(2, windowDpi(window_)), client.right / 4);
    client.left += margin;
    client.right = std::max(client.left, client.right - margin);
    return client;
}

int TextBoxWindow::lineTop() const
{
    RECT client{};
    GetClientRect(window_, &client);
    // Centres the line; one taller than the box gives a negative top and is cut at both edges. The
    // height is known only after laidOut(), so callers lay out first.
    return (client.bottom - (line_ ? line_->height() : 0)) / 2;
}

const ShapedLine& TextBoxWindow::laidOut()
{
    if (line_)
        return *line_;
    const RECT area = textArea();
    const int width = area.right - area.left;
    // An area 300 pixels wide asks for a reach of 600; one of 100 pixels would give 200 and gets
    // the least, 256.
    const TextBoxModel::Slice slice =
        model_.visibleSlice(std::max<std::size_t>(leastReach, 2 * static_cast<std::size_t>(std::max(width, 0))));
    line_ = std::make_unique<ShapedLine>(measuringDc(), slice.text, rightToLeft());
    sliceStart_ = slice.offset;
    const ShapedLine& line = *line_;

    // Scrolled as an edit box scrolls: aligned while it all fits, otherwise the text stays
    // put until the caret would leave the box, and no blank shows past an end of the text.
    const int cursor = static_cast<int>(model_.cursor() - sliceStart_);
    const int cursorX = line.caretX(cursor);
    const int used = line.width() + 1; // room for the caret at the far end
    const bool whole = slice.offset == 0 && slice.text.size() == model_.length();
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    // A negative scroll moves the text right. With a width of 200 and 100 used, centring gives
    // -50, right alignment -100 and left alignment 0.
    if (whole && used <= width) {
        if (style & ES_CENTER)
            scroll_ = -(width - used) / 2;
        else if ((style & ES_RIGHT) != 0)
            scroll_ = used - width;
        else
            scroll_ = 0;
    } else {
        const std::size_t end = sliceStart_ + slice.text.size();
        // Puts the reference back at the x it had: if it is now at line x 340 and stood at 40, the
        // scroll is 300. With no usable reference the caret goes to the middle.
        if (reference_ && *reference_ >= sliceStart_ && *reference_ <= end)
            scroll_ = line.caretX(static_cast<int>(*reference_ - sliceStart_)) - referenceX_;
        else
            scroll_ = cursorX - width / 2;
        // In mixed or right-to-left text the start of the text may be at either edge of the line,
        // so each edge is tested against the carets of both ends. The pixel of slack absorbs
        // rounding.
        const auto atX = [&](int position, int x) { return std::abs(line.caretX(position) - x) <= 1; };
        const int sliceLength = static_cast<int>(slice.text.size());
        const bool leftIsEnd = (slice.offset == 0 && atX(0, 0)) || (end == model_.length() && atX(sliceLength, 0));
        const bool rightIsEnd = (slice.offset == 0 && atX(0, line.width()))
                                || (end == model_.length() && atX(sliceLength, line.width()));
        // Only a true end of the text limits the scroll; where the slice was merely cut off, more
        // text follows. With 501 used and a width of 200 the scroll stops at 301.
        if (rightIsEnd)
            scroll_ = std::min(scroll_, used - width);
        if (leftIsEnd)
            scroll_ = std::max(scroll_, 0);
        // Comes last so that the caret's visibility overrides the rules above. A caret at 450 with
        // a scroll of 200 and a width of 200 moves the scroll to 251, which puts it on the last
        // pixel, 199.
        if (cursorX - scroll_ >= width)
            scroll_ = cursorX - width + 1;
        else if (cursorX - scroll_ < 0)
            scroll_ = cursorX;
    }
    // Recorded for the next layout, which tries to keep this position at the same x.
    reference_ = model_.cursor();
    referenceX_ = cursorX - scroll_;
    return line;
}

std::size_t TextBoxWindow::positionAt(int x)
{
    // Laid out before scroll_ and sliceStart_ are read, since this call may change both. x is in
    // client coordinates.
    const ShapedLine& line = laidOut();
    return sliceStart_ + static_cast<std::size_t>(line.positionAt(x - textArea().left + scroll_));
}

void TextBoxWindow::refresh()
{
    const TextBoxModel::Changes changes = model_.takeChanges();
    // Callers may refresh after an action that changed nothing: no redraw and no notice follows.
    if (!changes.flags)
        return;
    if (changes.flags & TextBoxModel::TextChanged) {
        // The reference follows the text it stood in, so an edit leaves the rest in place.
        if (reference_ && *reference_ > changes.from)
            reference_ = *reference_ >= changes.from + changes.removed
                             ? *reference_ - changes.removed + changes.inserted
                             : changes.from;
        // A half character waiting for its partner must not join up across a change of the text.
        highSurrogate_ = 0;
    }
    invalidateLayout();
    InvalidateRect(window_, nullptr, FALSE);
    // With a caret this lays out at once; without one the layout waits for the next paint.
    placeCaret();
    if (changes.flags & TextBoxModel::TextChanged) {
        // SendMessageW runs the parent's handler before returning, so the model already holds the
        // new text if the parent reads the box from there.
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
        // As an edit box tells its parent.
        SendMessageW(GetParent(window_), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(window_), EN_CHANGE), reinterpret_cast<LPARAM>(window_));
    }
    if (changes.flags & TextBoxModel::SelectionChanged)
        NotifyWinEvent(EVENT_OBJECT_TEXTSELECTIONCHANGED, window_, OBJID_CLIENT, CHILDID_SELF);
}

void TextBoxWindow::makeCaret()
{
    // A caret cannot be resized, so a change of height means a new one.
    if (caretMade_)
        DestroyCaret();
    DWORD systemWidth = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &systemWidth, 0);
    // The wider of one scaled pixel and the user's own caret setting.
    const int width = std::max<int>(scaled(1, windowDpi(window_)), static_cast<int>(systemWidth));
    caretMade_ = CreateCaret(window_, nullptr, width, laidOut().height()) != FALSE;
    placeCaret();
    // A new caret starts hidden; it is shown only once it is in place.
    ShowCaret(window_);
}

void TextBoxWindow::placeCaret()
{
    if (!caretMade_)
        return;
    const ShapedLine& line = laidOut();
    const RECT area = textArea();
    // Kept inside the text area, so rounding or a very narrow box cannot put the caret in the
    // margin or outside the window.
    const int x = std::clamp(screenX(line.caretX(static_cast<int>(model_.cursor() - sliceStart_))),
                             static_cast<int>(area.left), std::max<int>(area.left, area.right - 1));
    SetCaretPos(x, lineTop());
    placeComposition();
}

// Moves the input method's composition window to the caret and gives it the box's font, so text
// being composed appears where it will land. It reads the caret's position, so the caret must be
// placed first.
void TextBoxWindow::placeComposition()
{
    HIMC context = ImmGetContext(window_);
    // There is nothing to place without an input context. One that was obtained must be released
    // again, as at the end.
    if (!context)
        return;
    POINT caret{};
    GetCaretPos(&caret);
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = caret;
    ImmSetCompositionWindow(context, &form);
    if (font_) {
        LOGFONTW font{};
        GetObjectW(font_, sizeof font, &font);
        ImmSetCompositionFontW(context, &font);
    }
    ImmReleaseContext(window_, context);
}

void TextBoxWindow::paint(HDC target)
{
    RECT client{};
    GetClientRect(window_, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    HDC dc = measuringDc();
    // The frame is kept from one paint to the next and replaced only when the client size changes.
    if (!bitmap_ || bitmapSize_.cx != client.right || bitmapSize_.cy != client.bottom) {
        // Made to match the target and not `dc`: a new memory DC holds a monochrome bitmap, and
        // one compatible with it would have no colours.
        HBITMAP fresh = CreateCompatibleBitmap(target, client.right, client.bottom);
        if (!fresh)
            return;
        SelectObject(dc, fresh); // before the old one goes: a selected bitmap cannot be deleted
        if (bitmap_)
            DeleteObject(bitmap_);
        bitmap_ = fresh;
        bitmapSize_ = {client.right, client.bottom};
    }
    // The colours are the parent's to give, as for an edit box (the skin's, once dressed).
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window_), WM_CTLCOLOREDIT,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(window_)));
    // The parent may answer without a brush; the system's window colour stands in.
    if (!brush)
        brush = GetSysColorBrush(COLOR_WINDOW);
    FillRect(dc, &client, brush);
    // After the parent's answer, so that grey replaces whatever text colour it chose.
    if (!IsWindowEnabled(window_))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    // Otherwise the text would paint its own background over the fill.
    SetBkMode(dc, TRANSPARENT);

    const ShapedLine& line = laidOut();
    const RECT area = textArea();
    const int x = screenX(0);
    const int y = lineTop();
    line.draw(dc, x, y, area);
    // The selection is a second pass over the finished line: each span is filled and the entire
    // line drawn again, clipped to it, in the highlight colour. The text is not cut at the
    // selection's edges, so joined letters keep their shapes.
    if (focused() && model_.hasSelection()) {
        const std::size_t end = sliceStart_ + static_cast<std::size_t>(line.length());
        // The selection may reach far beyond the slice. With a slice from 1000 to 1600, a
        // selection from 0 to 5000 becomes 0 to 600.
        const std::size_t from = std::clamp(model_.selectionStart(), sliceStart_, end) - sliceStart_;
        const std::size_t to = std::clamp(model_.selectionEnd(), sliceStart_, end) - sliceStart_;
        const COLORREF text = GetTextColor(dc);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        for (const auto& [left, right] : line.spans(static_cast<int>(from), static_cast<int>(to))) {
            RECT selected{std::max<LONG>(area.left, x + left), y, std::min<LONG>(area.right, x + right),
                          y + line.height()};
            // The part of a span scrolled out of the area leaves an empty rectangle.
            if (selected.left >= selected.right)
                continue;
            FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
            line.draw(dc, x, y, selected);
        }
        // The DC lives on after this paint, so the highlight colour is not left in it.
        SetTextColor(dc, text);
    }
    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

// Translates a virtual key and lets pressKey act on the model. The return value tells message()
// whether the key is used up or goes on to DefWindowProcW.
bool TextBoxWindow::key(WPARAM key)
{
    TextBoxKeyPress press{TextBoxKey::Left, isDown(VK_SHIFT), isDown(VK_CONTROL), isDown(VK_MENU)};
    switch (key) {
    case VK_LEFT: press.key = TextBoxKey::Left; break;
    case VK_RIGHT: press.key = TextBoxKey::Right; break;
    case VK_HOME: press.key = TextBoxKey::Home; break;
    case VK_END: press.key = TextBoxKey::End; break;
    case VK_BACK: press.key = TextBoxKey::Backspace; break;
    case VK_DELETE: press.key = TextBoxKey::Delete; break;
    case VK_INSERT: press.key = TextBoxKey::Insert; break;
    case 'A': press.key = TextBoxKey::A; break;
    case 'C': press.key = TextBoxKey::C; break;
    case 'V': press.key = TextBoxKey::V; break;
    case 'X': press.key = TextBoxKey::X; break;
    case 'Y': press.key = TextBoxKey::Y; break;
    case 'Z': press.key = TextBoxKey::Z; break;
    default: return false;
    }
    // The layout refers to the current line, which refresh() destroys; it must therefore be used
    // only before that call.
    const SliceLayout layout(laidOut(), sliceStart_);
    const bool handled = pressKey(model_, press, clipboard_, {rightToLeft(), readOnly(), &layout});
    refresh();
    return handled;
}

void TextBoxWindow::character(wchar_t c)
{
    // The first half of a surrogate pair is kept until the second arrives in the next message.
    if (c >= 0xD800 && c <= 0xDBFF) {
        highSurrogate_ = c;
        return;
    }
    // Cleared by whatever comes next, so an abandoned half cannot pair with a later one.
    const wchar_t high = highSurrogate_;
    highSurrogate_ = 0;
    // Control characters come from keys the box handles as keys (Backspace, Ctrl+letters).
    if (c < 0x20 || c == 0x7F || readOnly())
        return;
    if (c >= 0xDC00 && c <= 0xDFFF) {
        if (!high)
            return; // half a character is no character
        // Both halves enter the model in one call: 0xD83D and then 0xDE00 become one insertion of
        // two code units.
        const char16_t pair[2] = {static_cast<char16_t>(high), static_cast<char16_t>(c)};
        model_.type(std::u16string_view(pair, 2));
    } else {
        const char16_t one = static_cast<char16_t>(c);
        model_.type(std::u16string_view(&one, 1));
    }
    refresh();
}

void TextBoxWindow::contextMenu(POINT at)
{
    // Taking the focus creates the caret, whose position a menu opened from the keyboard needs.
    if (GetFocus() != window_)
        SetFocus(window_);
    // Both coordinates are -1 when WM_CONTEXTMENU comes from the keyboard.
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: at the caret.
        GetCaretPos(&at);
        // One line lower, so the menu does not cover the text at the caret.
        at.y += laidOut().height();
        ClientToScreen(window_, &at);
    }
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    const TextBoxMenuContext context{clipboardHasText(), readOnly()};
    for (const TextBoxMenuItem& item : textBoxMenu()) {
        // A separator goes in only after an item, so the menu cannot open with one.
        if (item.separatorBefore && GetMenuItemCount(menu) > 0)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        const std::u16string label(item.label);
        // Identifiers are the action plus one, because TrackPopupMenu returns 0 when the menu is
        // dismissed without a choice.
        AppendMenuW(menu, MF_STRING | (isEnabled(item.action, model_, context) ? MF_ENABLED : MF_GRAYED),
                    static_cast<UINT_PTR>(item.action) + 1, wide(label));
    }
    // Right to left from the menu's mirrored layout, as the window menu is shown; its right
    // edge at the point.
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LAYOUTRTL, at.x, at.y, 0,
        window_, nullptr));
    DestroyMenu(menu);
    if (chosen > 0) {
        perform(static_cast<TextBoxAction>(chosen - 1), model_, clipboard_);
        refresh();
    }
}

void TextBoxWindow::leftButtonDown(POINT point)
{
    if (GetFocus() != window_)
        SetFocus(window_);
    // The system gives the full width and height of the double-click rectangle; half of each is
    // the distance allowed to either side.
    const ClickSettings settings{GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK) / 2,
                                 GetSystemMetrics(SM_CYDOUBLECLK) / 2};
    // Capture keeps the mouse messages coming when a drag leaves the box.
    if (pointer_.press(model_, positionAt(point.x), {point.x, point.y}, GetMessageTime(), isDown(VK_SHIFT), settings))
        SetCapture(window_);
    refresh();
}

void TextBoxWindow::composition(LPARAM flags)
{
    // Only finished text is taken here; messages about text still being composed change nothing in
    // the model.
    if (!(flags & GCS_RESULTSTR))
        return;
    HIMC context = ImmGetContext(window_);
    if (!context)
        return;
    // The first call asks only for the size, in bytes: 6 bytes make 3 code units. A negative
    // result is an error and counts as no text.
    const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    std::u16string committed(bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(char16_t) : 0, u'\0');
    if (bytes > 0)
        ImmGetCompositionStringW(context, GCS_RESULTSTR, committed.data(), static_cast<DWORD>(bytes));
    ImmReleaseContext(window_, context);
    if (!committed.empty() && !readOnly()) {
        model_.commitInput(committed);
        refresh();
    }
}

// Cases that return have dealt with the message completely; those that break go on to
// DefWindowProcW, which some need in addition to what is done here.
LRESULT TextBoxWindow::message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        paint(dc);
        EndPaint(window_, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1; // painted whole, from a frame drawn aside
    case WM_SIZE:
    case WM_STYLECHANGED:
        // A new width changes the slice and the scroll, and a new style may change the alignment
        // or the reading order.
        invalidateLayout();
        InvalidateRect(window_, nullptr, FALSE);
        placeCaret();
        break;
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        // With no font given, the stock font replaces the old one, so the DC does not keep hold of
        // a font its owner may delete.
        if (dc_)
            SelectObject(dc_, font_ ? font_ : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
        invalidateLayout();
        if (caretMade_)
            makeCaret(); // of the new line's height
        if (LOWORD(lParam))
            InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETFOCUS:
        makeCaret();
        InvalidateRect(window_, nullptr, FALSE); // the selection shows while focused
        return 0;
    case WM_KILLFOCUS:
        if (caretMade_) {
            DestroyCaret();
            caretMade_ = false;
        }
        // A drag under way ends with the focus.
        pointer_.release();
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: // with Alt: Alt+Backspace undoes; the rest is the window's
        if (key(wParam))
            return 0;
        break;
    case WM_CHAR:
        character(static_cast<wchar_t>(wParam));
        return 0;
    case WM_UNICHAR:
        // A sender tries this value first to learn whether the window takes WM_UNICHAR; TRUE says
        // it does.
        if (wParam == UNICODE_NOCHAR)
            return TRUE;
        if (wParam >= 0x10000 && wParam <= 0x10FFFF && !readOnly()) {
            const auto c = static_cast<char32_t>(wParam - 0x10000);
            // For 0x1F600, c is 0xF600: its upper bits give 0xD83D and its lower ten bits 0xDE00.
            const char16_t pair[2] = {static_cast<char16_t>(0xD800 + (c >> 10)),
                                      static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
            model_.type(std::u16string_view(pair, 2));
            refresh();
        } else if (wParam < 0x10000) {
            character(static_cast<wchar_t>(wParam));
        }
        return 0;
    case WM_IME_STARTCOMPOSITION:
        // The default handling still has to follow, since it starts the composition.
        placeComposition();
        break;
    case WM_IME_COMPOSITION:
        composition(lParam);
        if (lParam & GCS_RESULTSTR) {
            // Taken here, not sent again as WM_IME_CHAR; what is still being composed is
            // the input method's window's to show.
            lParam &= ~static_cast<LPARAM>(GCS_RESULTSTR | GCS_RESULTREADSTR | GCS_RESULTCLAUSE | GCS_RESULTREADCLAUSE);
            if (!(lParam & (GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS)))
                return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        leftButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONDBLCLK:
        pointer_.doubleClick(model_, positionAt(GET_X_LPARAM(lParam)), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                             GetMessageTime());
        refresh();
        return 0;
    case WM_MOUSEMOVE:
        // The position is worked out only while the button is held, which spares a layout on plain
        // moves.
        if ((wParam & MK_LBUTTON) && pointer_.drag(model_, positionAt(GET_X_LPARAM(lParam))))
            refresh();
        return 0;
    case WM_LBUTTONUP:
        if (pointer_.dragging()) {
            // Released before the capture, because ReleaseCapture sends WM_CAPTURECHANGED back to
            // this window at once. The test for dragging keeps a stray button-up from ending a
            // capture taken for something else.
            pointer_.release();
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        pointer_.release();
        return 0;
    case WM_RBUTTONUP: {
        // The menu here rather than from DefWindowProc's WM_CONTEXTMENU, which wine's does
        // not send a child window.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The menu is placed in screen coordinates, while button messages carry client ones.
        ClientToScreen(window_, &at);
        contextMenu(at);
        return 0;
    }
    case WM_CONTEXTMENU: // from the keyboard: Shift+F10 or the menu key
        contextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;

    // ---- what programs and assistive tools send an edit box ----
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        // A null pointer empties the box.
        model_.setText(text ? fromWide(text) : std::u16string());
        refresh();
        return TRUE;
    }
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam)
            return 0;
        // wParam counts the terminating null: room for 10 with a text of 25 copies 9 code units
        // and the null.
        const std::size_t count = std::min<std::size_t>(model_.length(), wParam - 1);
        auto* to = reinterpret_cast<wchar_t*>(lParam);
        std::copy_n(model_.text().data(), count, to);
        to[count] = L'\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(model_.length());
    case EM_GETSEL: {
        const auto start = static_cast<DWORD>(model_.selectionStart());
        const auto end = static_cast<DWORD>(model_.selectionEnd());
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The result has 16 bits for each end, so a position above 65535 gives -1; the values
        // written through the pointers are complete.
        return start > 0xFFFF || end > 0xFFFF ? -1 : MAKELRESULT(start, end);
    }
    case EM_SETSEL: {
        const auto start = static_cast<int>(wParam);
        const auto end = static_cast<int>(lParam);
        const std::size_t length = model_.length();
        // A start of -1 removes the selection, and an end of -1 stands for the end of the text, so
        // 0 and -1 select everything. Larger values are cut to the length.
        if (start < 0) {
            model_.deselect();
        } else {
            const std::size_t anchor = std::min<std::size_t>(static_cast<std::size_t>(start), length);
            const std::size_t cursor = end < 0 ? length : std::min<std::size_t>(static_cast<std::size_t>(end), length);
            model_.setSelection(anchor, cursor);
        }
        refresh();
        return 0;
    }
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        if (!readOnly()) {
            model_.insert(text ? fromWide(text) : std::u16string());
            refresh();
        }
        return 0;
    }
    case WM_COPY:
        // Unlike cutting and pasting, copying is let through in a read-only box.
        perform(TextBoxAction::Copy, model_, clipboard_);
        return 0;
    case WM_CUT:
    case WM_PASTE:
        if (!readOnly()) {
            perform(message == WM_CUT ? TextBoxAction::Cut : TextBoxAction::Paste, model_, clipboard_);
            refresh();
        }
        return 0;
    case WM_CLEAR:
        if (!readOnly()) {
            model_.deleteSelection();
            refresh();
        }
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        // FALSE tells the sender that nothing was undone.
        if (readOnly() || !model_.canUndo())
            return FALSE;
        model_.undo();
        refresh();
        return TRUE;
    case EM_CANUNDO:
        return model_.canUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        model_.clearHistory();
        return 0;
    case WM_GETOBJECT:
        // An answer of zero falls through to the default handling.
        if (asksForClientObject(lParam))
            if (const LRESULT answer = answerClientObject(window_, wParam, accessibleTextBox(window_)))
                return answer;
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK boxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // Messages that arrive before this one find no object below and get the default handling.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TextBoxWindow(window)));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    auto* box = reinterpret_cast<TextBoxWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!box)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Cleared before the object is deleted, so a later message or a lookup through boxOf finds
        // null and not a dangling pointer.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete box;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // An edit that would need more memory than is left (a paste of megabytes) is not made,
    // and the user is told: an exception must not cross the system's message dispatch.
    LRESULT result = 0;
    if (!withinMemory([&] { result = box->message(message, wParam, lParam); }))
        return 0;
    return result;
}

void registerBoxClass()
{
    // A function's static is initialised once, so the class is registered by the first call and
    // later ones do nothing.
    static const bool registered = [] {
        WNDCLASSEXW box{};
        box.cbSize = sizeof box;
        // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK; without it a double click
        // would arrive as two presses.
        box.style = CS_DBLCLKS | CS_PARENTDC;
        box.lpfnWndProc = boxProcedure;
        box.hInstance = GetModuleHandleW(nullptr);
        box.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        box.lpszClassName = textBoxClass;
        return RegisterClassExW(&box) != 0;
    }();
    (void)registered;
}

} // namespace

HWND createTextBox(HWND parent, int id, const RECT& place, DWORD style, DWORD exStyle)
{
    registerBoxClass();
    // For a child window the menu argument carries the control's id, the one GetDlgCtrlID returns
    // when refresh() sends EN_CHANGE. The result is null if the window could not be created.
    return CreateWindowExW(exStyle, textBoxClass, L"", style, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

bool isTextBox(HWND window)
{
    wchar_t name[32];
    return window && GetClassNameW(window, name, 32) > 0 && std::wstring_view(name) == textBoxClass;
}

// The pointer is into the window's own object and must not be kept beyond the window's life; it is
// null for any other window.
const TextBoxModel* textBoxModel(HWND box)
{
    const TextBoxWindow* b = boxOf(box);
    return b ? &b->model() : nullptr;
}

void setTextBoxText(HWND box, std::u16string_view text)
{
    // Follows the same path as WM_SETTEXT, so the parent receives EN_CHANGE for text set by the
    // program too.
    if (TextBoxWindow* b = boxOf(box))
        b->setText(text);
}

std::size_t textBoxLaidOutLength(HWND box)
{
    const TextBoxWindow* b = boxOf(box);
    // Zero can mean an empty text, no layout at the moment or a window that is not a text box.
    return b ? b->laidOutLength() : 0;
}

void setTextBoxName(HWND box, std::u16string_view name)
{
    if (TextBoxWindow* b = boxOf(box))
        b->setName(name);
}

std::u16string textBoxName(HWND box)
{
    const TextBoxWindow* b = boxOf(box);
    return b ? b->name() : std::u16string();
}

} // namespace platform::win32
