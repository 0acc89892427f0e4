/*
 * Edits and draws one line of text, with the text, cursor, selection and undo steps held in model_
 * and Qt supplying events, fonts and painting. Keys, mouse, input methods and the public editing
 * calls alter the model first and then call changed(), which turns the model's pending changes
 * into accessibility events, signals and a repaint. A slice of the text around the cursor is laid
 * out on demand by laidOut() and cached in view_, which painting, hit testing and the cursor
 * rectangle share. Code that alters something the layout depends on has to call invalidateView(),
 * or those readers keep using the old positions.
 */
#include "platform/qt/line_editor.h"

#include "platform/qt/form_widgets.h"
#include "platform/qt/line_editor_accessible.h"
#include "platform/out_of_memory.h"
#include "platform/text_box_keys.h"
#include "platform/text_box_menu.h"
#include "platform/text_box_pointer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QMetaMethod>
#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <optional>

namespace platform::qt {
namespace {

// As a line edit of the style has them around its text.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
// The surrounding text an input method is given: it asks on every change.
constexpr int surroundingLength = 512;
// Code units an edit changes for it to hand its freed memory back to the system.
constexpr std::size_t bigEdit = 1 << 20;

using qt::toQString;

// Borrows the string's buffer without a copy, so the view is good only while that string lives
// unchanged. A temporary passed straight into a call, as paste() does, lasts until the call has
// returned.
std::u16string_view viewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// The system clipboard, as the box's keys and menu use it.
class QtClipboard : public TextBoxClipboard {
public:
    std::u16string text() const override { return QGuiApplication::clipboard()->text().toStdU16String(); }
    void setText(std::u16string_view text) override { QGuiApplication::clipboard()->setText(toQString(text)); }
};

// Qt aligns a menu item's words by the painter's direction, which is the application's (left
// to right) rather than the menu's: a right-to-left menu got its words against its left edge.
class MenuInItsOwnDirection : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element != CE_MenuItem) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The painter is shared with whatever is drawn next, so the direction is set between save
        // and restore.
        painter->save();
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }
};

// The key as the box's shared keys name it, if it is one of them.
std::optional<TextBoxKeyPress> boxKey(const QKeyEvent& event)
{
    static const std::pair<int, TextBoxKey> keys[] = {
        {Qt::Key_Left, TextBoxKey::Left}, {Qt::Key_Right, TextBoxKey::Right},
        {Qt::Key_Home, TextBoxKey::Home}, {Qt::Key_End, TextBoxKey::End},
        {Qt::Key_Backspace, TextBoxKey::Backspace}, {Qt::Key_Delete, TextBoxKey::Delete},
        {Qt::Key_Insert, TextBoxKey::Insert}, {Qt::Key_A, TextBoxKey::A}, {Qt::Key_C, TextBoxKey::C},
        {Qt::Key_V, TextBoxKey::V}, {Qt::Key_X, TextBoxKey::X}, {Qt::Key_Y, TextBoxKey::Y},
        {Qt::Key_Z, TextBoxKey::Z}};
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // With the Meta key held nothing counts as the box's key, so such combinations stay free for
    // the window and the desktop.
    if (modifiers & Qt::MetaModifier)
        return std::nullopt;
    // The flags go in the order shift, control, alt: Ctrl+Shift+Z becomes {Z, true, true, false}.
    // A plain letter of the table is found too, so a match alone does not mean that the box acts
    // on the key.
    for (const auto& [code, key] : keys)
        if (event.key() == code)
            return TextBoxKeyPress {key, bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::ControlModifier),
                                    bool(modifiers & Qt::AltModifier)};
    return std::nullopt;
}

// What a key types: its text, whatever the characters, as long as it is text and not the
// control code of a key such as Esc or of a Ctrl combination.
bool typesText(const QKeyEvent& event)
{
    const QString typed = event.text();
    if (typed.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Key compression can put several characters in one event, so each unit is tested. Tab (0x09),
    // Esc (0x1B) and Delete (0x7F) are turned down, while letters of any script pass.
    return std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The text as it is drawn: controls that fonts draw as boxes show as spaces, as a line
// edit shows them.
QString displayed(QString text)
{
    // Each character is replaced by exactly one space and none is dropped, so an index into the
    // drawn text still fits the model's text. Tab (0x09) is left for the layout to handle.
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != 0x09) || u == QChar::LineSeparator || u == QChar::ParagraphSeparator
            || u == QChar::ObjectReplacementCharacter)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

LineEditor::LineEditor(QWidget* parent) : QWidget(parent)
{
    installLineEditorAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Lets Qt merge fast key repeats into one event with a longer text, which typesText() and
    // type() take as it comes.
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    // Screen readers are told what each edit took out; the texts are copied only while one listens.
    model_.setEditObserver([this](std::size_t from, std::u16string_view removed, std::u16string_view inserted) {
        // Edits are queued here, and changed() sends them after it has invalidated the view, so a
        // screen reader that asks back gets the new layout. toQString copies, so the views need
        // not outlive this call.
        if (QAccessible::isActive())
            textEvents_.push_back({int(from), toQString(removed), toQString(inserted)});
    });
}

LineEditor::~LineEditor() = default;

// ---- the text and its changes ----

QString LineEditor::text() const { return QString::fromStdU16String(model_.text()); }

// Out-of-range arguments are cut to the text instead of failing. With a text of 5 units, (3, 10)
// gives the last 2, and a start past the end gives an empty string. A negative start counts as 0
// without shortening the length, so (-2, 3) gives the first 3.
QString LineEditor::textRange(int start, int length) const
{
    const std::u16string& text = model_.text();
    const std::size_t from = std::min(std::size_t(std::max(start, 0)), text.size());
    const std::size_t count = std::min(std::size_t(std::max(length, 0)), text.size() - from);
    return toQString(std::u16string_view(text).substr(from, count));
}

void LineEditor::setText(const QString& text)
{
    model_.setText(viewOf(text));
    // Naming the program as the source keeps edited_ as it was and textEdited silent; textChanged
    // is still sent.
    changed(Source::Program);
}

void LineEditor::insert(const QString& text)
{
    model_.insert(viewOf(text));
    changed();
}

void LineEditor::type(const QString& text)
{
    model_.type(viewOf(text));
    changed();
}

void LineEditor::clear()
{
    model_.selectAll();
    model_.deleteSelection();
    changed();
}

void LineEditor::undo()
{
    model_.undo();
    changed();
}

void LineEditor::redo()
{
    model_.redo();
    changed();
}

void LineEditor::changed(Source source)
{
    // Several model calls may come before one changed(), and their effects are reported together
    // here. When no flag is set, nothing is redrawn or signalled.
    const TextBoxModel::Changes changes = model_.takeChanges();
    const bool textChanged = changes.flags & TextBoxModel::TextChanged;
    const bool cursorMoved = changes.flags & TextBoxModel::CursorMoved;
    const bool selectionMoved = changes.flags & TextBoxModel::SelectionChanged;
    if (!textChanged && !cursorMoved && !selectionMoved)
        return;
    if (textChanged) {
        // Where the text stood on the screen moves with the edit, so what did not change stays put.
        const int from = int(changes.from);
        // For an edit at 4 that removes 3 units and inserts 1, a reference at 10 lies behind the
        // removed part and becomes 8. One at 5 was inside it and falls back to 4, and one at 4 or
        // less stays.
        if (referencePosition_ > from)
            referencePosition_ = referencePosition_ >= from + int(changes.removed)
                                     ? referencePosition_ - int(changes.removed) + int(changes.inserted)
                                     : from;
        // edited_ is what later makes focusOutEvent() send editingFinished, so text set by the
        // program does not count as an edit to finish.
        if (source == Source::User)
            edited_ = true;
        // An edit of megabytes frees as much (the history's oldest steps, the copies made on
        // the way); the allocator keeps such blocks from the system unless asked.
        if (changes.removed + changes.inserted >= bigEdit)
            malloc_trim(0);
    }
    // Has to come before the events and signals below: their receivers may ask for text positions
    // at once, and the cached layout still shows the old text.
    invalidateView();
    restartBlinking();
    // The two strings choose the kind of event: nothing removed is an insertion, nothing inserted
    // is a removal, and "ab" replaced by "x" is an update.
    for (const TextEvent& edit : textEvents_) {
        if (edit.removed.isEmpty()) {
            QAccessibleTextInsertEvent event(this, edit.position, edit.inserted);
            QAccessible::updateAccessibility(&event);
        } else if (edit.inserted.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, edit.position, edit.removed);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(this, edit.position, edit.removed, edit.inserted);
            QAccessible::updateAccessibility(&event);
        }
    }
    textEvents_.clear();
    // Qt's text change events derive from the cursor event and carry a cursor position themselves,
    // so a separate one is sent only for a move without an edit.
    if (cursorMoved && !textChanged) {
        QAccessibleTextCursorEvent moved(this, cursorPosition());
        QAccessible::updateAccessibility(&moved);
    }
    if (selectionMoved) {
        const int start = int(model_.selectionStart());
        QAccessibleTextSelectionEvent selected(this, start, int(model_.selectionEnd()));
        QAccessible::updateAccessibility(&selected);
    }
    // The whole text is copied for the signals only when someone listens: megabytes a keystroke.
    if (textChanged && isSignalConnected(QMetaMethod::fromSignal(&LineEditor::textChanged)))
        emit this->textChanged(text());
    if (textChanged && source == Source::User && isSignalConnected(QMetaMethod::fromSignal(&LineEditor::textEdited)))
        emit textEdited(text());
    // shownCursor_ is the position last signalled. It is stored before the signal goes out, so a
    // handler that moves the cursor again reports its move from here. If a textChanged handler
    // above has already moved it and signalled that, the two values agree and nothing is sent
    // twice.
    const int oldCursor = shownCursor_;
    shownCursor_ = cursorPosition();
    if (oldCursor != shownCursor_)
        emit cursorPositionChanged(oldCursor, shownCursor_);
    if (selectionMoved)
        emit selectionChanged();
    // Makes the input method ask again for the cursor rectangle and the surrounding text, which it
    // would otherwise keep from before the change.
    updateMicroFocus();
    update();
}

// ---- cursor and selection ----

void LineEditor::setCursorPosition(int position)
{
    model_.moveTo(std::size_t(std::max(position, 0)), false);
    changed();
}

QString LineEditor::selectedText() const { return QString::fromStdU16String(model_.selectedText()); }

// Gives -1 without a selection, so callers test hasSelectedText() before they calculate with it,
// as paintEvent() does.
int LineEditor::selectionStart() const { return hasSelectedText() ? int(model_.selectionStart()) : -1; }

int LineEditor::selectionLength() const { return int(model_.selectionEnd() - model_.selectionStart()); }

void LineEditor::setSelection(int start, int length)
{
    // The end is counted from the start after clamping: in 10 units, (-3, 5) selects 0 to 5 and
    // not 0 to 2. A negative length reaches backwards, so (6, -4) hands the model 6 and 2 in that
    // order.
    start = std::clamp(start, 0, textLength());
    const int end = std::clamp(start + length, 0, textLength());
    model_.setSelection(std::size_t(start), std::size_t(end));
    changed();
}

void LineEditor::selectAll()
{
    model_.selectAll();
    changed();
}

void LineEditor::deselect()
{
    model_.deselect();
    changed();
}

void LineEditor::copy() const
{
    // Without a selection the clipboard keeps what it holds instead of being emptied.
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LineEditor::cut()
{
    if (readOnly_ || !hasSelectedText())
        return;
    QtClipboard clipboard;
    perform(TextBoxAction::Cut, model_, clipboard);
    changed();
}

void LineEditor::paste()
{
    if (readOnly_)
        return;
    // Straight from the clipboard's own string: a long text is not copied once more.
    model_.paste(viewOf(QGuiApplication::clipboard()->text(QClipboard::Clipboard)));
    changed();
}

// ---- layout of the slice that shows ----

QRect LineEditor::contentsArea() const
{
    // The panel has to be filled in as in paintEvent(), or the text area would no longer fit
    // inside the frame that is drawn. Without a frame the line width is 0.
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.rect = contentsRect();
    panel.lineWidth = frame_ ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins_);
}

QRect LineEditor::lineRect() const
{
    const QRect r = contentsArea();
    const QFontMetrics metrics = fontMetrics();
    // Anything but bottom or top counts as centred. In a box 24 high with a font 17 high the line
    // starts at (24 - 17 + 1) / 2 = 4, so an odd pixel left over goes above the text.
    const Qt::Alignment vertical = alignment_ & Qt::AlignVertical_Mask;
    int top;
    if (vertical == Qt::AlignBottom)
        top = r.y() + r.height() - metrics.height() - verticalMargin;
    else if (vertical == Qt::AlignTop)
        top = r.y() + verticalMargin;
    else
        top = r.y() + (r.height() - metrics.height() + 1) / 2;
    return QRect(r.x() + horizontalMargin, top, r.width() - 2 * horizontalMargin, metrics.height());
}

void LineEditor::invalidateView()
{
    view_.valid = false;
}

// Rebuilds the layout only after invalidateView(). Although const, a rebuild rewrites view_ and
// the reference position and x from which the next rebuild scrolls. Indices in the layout count
// from view.start, not from the start of the text, so callers must convert them both ways.
const LineEditor::View& LineEditor::laidOut() const
{
    if (view_.valid)
        return view_;
    const QRect line = lineRect();
    const int lineWidth = line.width();
    // Enough characters either side of the cursor to fill the box even at one pixel each;
    // the cursor may stand anywhere in it.
    const int half = std::max(256, 2 * lineWidth);
    const int length = textLength();
    const TextBoxModel::Slice slice = model_.visibleSlice(std::size_t(half));
    const int start = int(slice.offset);
    const int end = start + int(slice.text.size());
    const int cursorInSlice = cursorPosition() - start;
    QString shown = displayed(toQString(slice.text));
    // Text still being composed goes into the drawn copy only, and the model does not know of it.
    // Layout positions behind the cursor are therefore shifted by its length.
    if (!preedit_.isEmpty())
        shown.insert(cursorInSlice, preedit_);

    view_.start = start;
    view_.text = shown;
    view_.layout.clearLayout();
    view_.layout.setText(shown);
    view_.layout.setFont(font());
    view_.layout.setCacheEnabled(true);
    view_.layout.setCursorMoveStyle(Qt::VisualMoveStyle);
    QTextOption option;
    option.setTextDirection(layoutDirection());
    // Without this flag the natural width leaves out spaces at the end, and the scrolling below
    // would not count a space just typed there.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    view_.layout.setTextOption(option);
    if (!preedit_.isEmpty()) {
        QTextLayout::FormatRange underlined;
        underlined.start = cursorInSlice;
        underlined.length = int(preedit_.size());
        underlined.format.setFontUnderline(true);
        view_.layout.setFormats({underlined});
    } else {
        view_.layout.clearFormats();
    }
    view_.layout.beginLayout();
    QTextLine textLine = view_.layout.createLine();
    view_.layout.endLayout();

    // Scrolled as a line edit scrolls: centred while it all fits, otherwise the text stays
    // put until the cursor would leave the box, and no blank shows past an end of the text.
    const int cursorX = qRound(textLine.cursorToX(cursorInSlice + int(preedit_.size())));
    const int widthUsed = qRound(textLine.naturalTextWidth()) + 1;
    // The slice can fit the box while the text goes on beyond it, so only a slice that reaches
    // both ends of the text may be aligned.
    const bool whole = start == 0 && end == length;
    int hscroll = 0;
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment_) & Qt::AlignHorizontal_Mask;
    // A negative scroll pushes the text to the right. With 81 pixels used in a line of 200, right
    // alignment gives 81 - 200 + 1 = -118 and centring gives -59; left alignment keeps 0.
    if (whole && widthUsed <= lineWidth) {
        if (horizontal & Qt::AlignRight)
            hscroll = widthUsed - lineWidth + 1;
        else if (horizontal & Qt::AlignHCenter)
            hscroll = (widthUsed - lineWidth) / 2;
    } else {
        // Puts the previous cursor position back at the x it had in the box. If it stood at 150
        // and now measures 900 in the layout, the scroll is 750. When it lies outside the new
        // slice there is nothing to hold on to, and the scroll starts from 0.
        if (referencePosition_ >= start && referencePosition_ <= end)
            hscroll = qRound(textLine.cursorToX(referencePosition_ - start)) - referenceX_;
        const auto atEdge = [&](int position, int x) {
            return std::abs(qRound(textLine.cursorToX(position)) - x) <= 1;
        };
        // Right-to-left text starts at the right edge, so both ends of the text are tried against
        // each side. An edge where only the slice stops does not count, since more text follows
        // there.
        const bool leftIsEnd = (start == 0 && atEdge(0, 0)) || (end == length && atEdge(end - start, 0));
        const bool rightIsEnd = (start == 0 && atEdge(0, widthUsed - 1))
                                || (end == length && atEdge(end - start, widthUsed - 1));
        // The cursor is brought just inside the box. In a line of 200, a cursor at 950 with scroll
        // 700 would stand at 250, so the scroll becomes 751 and the cursor takes the last pixel,
        // 199. A cursor at 600 would stand at -100, so the scroll becomes 600 and it stands at 0.
        if (cursorX - hscroll >= lineWidth)
            hscroll = cursorX - lineWidth + 1;
        else if (cursorX - hscroll < 0)
            hscroll = cursorX;
        else if (rightIsEnd && widthUsed - hscroll < lineWidth)
            hscroll = widthUsed - lineWidth + 1;
        else if (leftIsEnd)
            hscroll = std::max(0, hscroll);
    }
    view_.hscroll = hscroll;
    // Stored after the old pair has been used above. The x is relative to the box, so the next
    // rebuild can keep the text still even if its slice starts elsewhere.
    referencePosition_ = cursorPosition();
    referenceX_ = cursorX - hscroll;
    view_.valid = true;
    return view_;
}

// In right-to-left words the position to the left has the higher index, so the layout is asked
// instead of adding or subtracting one. There is no answer for a position outside the slice.
std::optional<std::size_t> LineEditor::visualNeighbour(std::size_t position, bool toTheLeft) const
{
    if (!preedit_.isEmpty())
        return std::nullopt; // the arrows are the input method's while it composes
    const View& view = laidOut();
    const std::size_t start = std::size_t(view.start);
    if (position < start || position > start + std::size_t(view.text.size()))
        return std::nullopt;
    const int inSlice = int(position - start);
    return start + std::size_t(toTheLeft ? view.layout.leftCursorPosition(inSlice)
                                         : view.layout.rightCursorPosition(inSlice));
}

QRect LineEditor::characterRect(int position) const
{
    const View& view = laidOut();
    const int inSlice = position - view.start;
    if (inSlice < 0 || inSlice >= view.text.size())
        return {};
    const QTextLine textLine = view.layout.lineAt(0);
    const QRect line = lineRect();
    // In right-to-left text the second edge lies left of the first, hence the minimum and the
    // absolute difference. A character without width of its own still gets one pixel.
    const int a = qRound(textLine.cursorToX(inSlice));
    const int b = qRound(textLine.cursorToX(inSlice + 1));
    return QRect(line.x() - view.hscroll + std::min(a, b), line.y(), std::max(1, std::abs(b - a)),
                 line.height());
}

int LineEditor::positionAt(QPoint point) const
{
    const View& view = laidOut();
    // Undoes the scroll that painting applies: a click at 40 in a line that begins at 4, scrolled
    // by 100, is 136 in the layout.
    const int x = point.x() - lineRect().x() + view.hscroll;
    const int inSlice = view.layout.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    // Composed text can make the layout longer than the text itself, so the result is held within
    // the model's range.
    return std::clamp(view.start + inSlice, 0, textLength());
}

QRect LineEditor::cursorRect() const
{
    const View& view = laidOut();
    const QRect line = lineRect();
    const int x = qRound(view.layout.lineAt(0).cursorToX(cursorPosition() - view.start + int(preedit_.size())));
    // Nine pixels wide with the cursor in the middle: for a cursor at 50 it covers 46 to 54. The
    // blink repaints just this area, and the keyboard's context menu opens at its centre.
    return QRect(line.x() - view.hscroll + x - 4, line.y(), 9, line.height() + 1);
}

// ---- painting ----

void LineEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.rect = contentsRect();
    panel.lineWidth = frame_ ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (readOnly_)
        panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = contentsArea();
    // The slice is usually wider than the box, so without the clip its text would run over the
    // frame.
    painter.setClipRect(contents);

    const View& view = laidOut();
    const QRect line = lineRect();
    const QTextLine textLine = view.layout.lineAt(0);
    // A character from a fallback font can give the line a taller ascent than the box's own font.
    // With 18 against 14 the layout is drawn 4 pixels higher, so the baseline stays where it was.
    const QPoint topLeft =
        line.topLeft() - QPoint(view.hscroll, qRound(textLine.ascent()) - fontMetrics().ascent());
    const QPalette colours = palette();
    painter.setPen(colours.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        // The selection is cut to the slice: with view.start at 1000, a selection from 900 to 1200
        // is drawn from 0 to 200. One that lies wholly outside leaves from at or above to, and
        // nothing is marked.
        const int from = std::max(selectionStart() - view.start, 0);
        const int to = std::min(selectionStart() + selectionLength() - view.start,
                                int(view.text.size()) - int(preedit_.size()));
        if (from < to) {
            QTextLayout::FormatRange selected;
            selected.start = from;
            selected.length = to - from;
            selected.format.setBackground(colours.brush(QPalette::Highlight));
            selected.format.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append(selected);
        }
    }
    view.layout.draw(&painter, topLeft, selections, contents);
    if (cursorShown_ && hasFocus() && !readOnly_)
        view.layout.drawCursor(&painter, topLeft, cursorPosition() - view.start + int(preedit_.size()),
                               style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

void LineEditor::restartBlinking()
{
    if (!hasFocus())
        return;
    // The cursor shows at once after each change, so it does not vanish while the user types or
    // moves. A flash time of 1000 gives 500 milliseconds for each phase; below 2 the timer stops
    // and the cursor stays on.
    cursorShown_ = true;
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    if (period >= 2)
        blinkTimer_.start(period / 2, this);
    else
        blinkTimer_.stop();
}

void LineEditor::stopBlinking()
{
    blinkTimer_.stop();
    cursorShown_ = false;
}

void LineEditor::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blinkTimer_.timerId()) {
        cursorShown_ = !cursorShown_;
        update(cursorRect());
    } else {
        QWidget::timerEvent(event);
    }
}

// ---- keys ----

bool LineEditor::handleKey(QKeyEvent* event)
{
    const std::optional<TextBoxKeyPress> key = boxKey(*event);
    if (!key)
        return false;
    QtClipboard clipboard;
    const TextBoxKeyContext context {layoutDirection() == Qt::RightToLeft, readOnly_, this};
    // A false answer has to leave the key to keyPressEvent(): a letter such as A is in the table
    // for its Ctrl combination but may also be plain typing.
    if (!pressKey(model_, *key, clipboard, context))
        return false;
    changed();
    return true;
}

void LineEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        // Cleared before the signal, so that losing the focus in or after a handler does not send
        // editingFinished a second time for the same edit.
        edited_ = false;
        emit editingFinished();
        event->ignore(); // for the window's default button, as a line edit leaves it
        return;
    }
    if (handleKey(event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        // The desktops' key for the context menu, besides the Menu key Qt answers itself.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, cursorRect().center(), mapToGlobal(cursorRect().center()));
        contextMenuEvent(&menu);
        event->accept();
        return;
    }
    if (!readOnly_ && typesText(*event)) {
        type(event->text());
        event->accept();
        return;
    }
    event->ignore();
}

bool LineEditor::event(QEvent* event)
{
    // Accepting the override makes Qt deliver the key as an ordinary press. Otherwise a window
    // shortcut on a single letter would take that letter away from the text.
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the box acts on are its own, not the window's shortcuts'.
        auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<TextBoxKeyPress> press = boxKey(*key);
        if (typesText(*key) || (press && answersKey(*press))) {
            event->accept();
            return true;
        }
    }
    // A key, a click or an input method's text that would need more memory than is left
    // (a paste of megabytes) is not carried out, and the user is told; nothing of Qt's is
    // left half done, since the exception never crosses its event loop.
    bool handled = false;
    // A failed event is reported as handled, so Qt does not offer it to the parent widget as well.
    if (!withinMemory([&] { handled = QWidget::event(event); }))
        return true;
    return handled;
}

// ---- mouse ----

namespace {

PointerPlace placeOf(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

void LineEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int slop = QApplication::startDragDistance();
    // The click interval and the distance come from Qt and so follow the desktop's settings. The
    // time is the event's own, so a delay in handling does not stretch the gap between clicks.
    pointer_.press(model_, std::size_t(positionAt(event->position().toPoint())), placeOf(*event),
                   std::int64_t(event->timestamp()), event->modifiers() & Qt::ShiftModifier,
                   {QApplication::doubleClickInterval(), slop, slop});
    changed();
}

void LineEditor::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no single button, so the held ones are tested. changed() is skipped when
    // the drag had no effect.
    if ((event->buttons() & Qt::LeftButton) && pointer_.drag(model_, std::size_t(positionAt(event->position().toPoint()))))
        changed();
}

void LineEditor::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton) {
        pointer_.release();
        // Where the platform has a separate selection clipboard, as on X11, text marked with the
        // mouse goes there and the ordinary clipboard is left alone.
        if (clipboard->supportsSelection() && hasSelectedText())
            clipboard->setText(selectedText(), QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !readOnly_) {
        // The middle button pastes where the pointer is, so the cursor moves there first; one
        // changed() reports both the move and the paste.
        model_.moveTo(std::size_t(positionAt(event->position().toPoint())), false);
        model_.paste(viewOf(clipboard->text(QClipboard::Selection)));
        changed();
    }
}

void LineEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pointer_.doubleClick(model_, std::size_t(positionAt(event->position().toPoint())), placeOf(*event),
                         std::int64_t(event->timestamp()));
    changed();
}

// The box's own menu, in Arabic and right to left, from the table both programs show.
void LineEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // popup() returns at once while the menu stays open, so the menu lives on the heap and deletes
    // itself on closing.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(Qt::RightToLeft);
    auto* style = new MenuInItsOwnDirection;
    // setStyle() does not take ownership, so the style is made a child of the menu and goes away
    // with it.
    style->setParent(menu);
    menu->setStyle(style);
    const TextBoxMenuContext context {!QGuiApplication::clipboard()->text().isEmpty(), readOnly_};
    for (const TextBoxMenuItem& item : textBoxMenu()) {
        if (item.separatorBefore)
            menu->addSeparator();
        const TextBoxAction action = item.action;
        menu->addAction(toQString(item.label), this, [this, action] {
            // Runs when an item is chosen, from an event of the menu and not of this widget, so
            // the guard in event() does not cover it. changed() stands outside the guard and runs
            // even if the action was given up.
            withinMemory([&] {
                QtClipboard clipboard;
                perform(action, model_, clipboard);
            });
            changed();
        })->setEnabled(platform::isEnabled(action, model_, context));
    }
    // From the keyboard the menu opens at the cursor, not wherever the pointer is.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(cursorRect().center())
                                                                     : event->globalPos();
    menu->popup(at);
}

// ---- focus, input methods, state ----

void LineEditor::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Arriving by keyboard selects the whole text so that typing replaces it, while a click keeps
    // the place it points at. A selection that is already there is kept.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
         || reason == Qt::ShortcutFocusReason)
        && !hasSelectedText())
        selectAll();
    restartBlinking();
    update();
    QWidget::focusInEvent(event);
}

void LineEditor::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Switching windows or opening a popup keeps the selection; the context menu's Cut and Copy
    // depend on it.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    stopBlinking();
    // A popup does not end the editing, but switching windows does, even though the selection is
    // kept then. The flag is cleared before the signal so that a handler which moves the focus
    // cannot cause a second one.
    if (reason != Qt::PopupFocusReason && edited_) {
        edited_ = false;
        emit editingFinished();
    }
    update();
    QWidget::focusOutEvent(event);
}

void LineEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (readOnly_) {
        event->ignore();
        return;
    }
    // The replacement start counts from the cursor and may be negative: -3 with length 3 replaces
    // the three units before it. An empty commit with a length deletes, so either condition is
    // enough.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        model_.commitInput(viewOf(event->commitString()), event->replacementStart(),
                           std::size_t(std::max(event->replacementLength(), 0)));
        changed();
    }
    // Composing changes only the layout and not the model, so the view is invalidated here without
    // changed() and no text signal is sent.
    if (preedit_ != event->preeditString()) {
        preedit_ = event->preeditString();
        invalidateView();
        update();
    }
    event->accept();
}

int LineEditor::surroundingStart() const
{
    // Half of the window lies before the cursor: at 1000 it starts at 744, at 100 it starts at 0.
    return std::max(0, cursorPosition() - surroundingLength / 2);
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The positions reported below count from this start, matching the text handed out for
    // ImSurroundingText: a cursor at 1000 is reported as 256.
    const int from = surroundingStart();
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled() && !readOnly_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursorPosition() - from;
    case Qt::ImAnchorPosition:
        // The other end of a long selection can lie outside the window and is then reported at its
        // edge: an anchor at 100 with from at 744 becomes 0.
        return std::clamp(int(model_.anchor()) - from, 0, surroundingLength);
    case Qt::ImSurroundingText:
        return textRange(from, surroundingLength);
    case Qt::ImCurrentSelection:
        // A longer selection is answered with an empty string, which avoids copying it each time
        // the input method asks.
        return selectionLength() <= surroundingLength ? selectedText() : QString();
    case Qt::ImTextBeforeCursor:
        return textRange(from, cursorPosition() - from);
    case Qt::ImTextAfterCursor:
        return textRange(cursorPosition(), surroundingLength / 2);
    case Qt::ImMaximumTextLength:
        return QVariant(); // no limit
    case Qt::ImReadOnly:
        return readOnly_;
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void LineEditor::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // These changes alter glyph widths or the direction, so the layout is redone. Palette and
        // activation affect only colours, which painting reads afresh, and need just a repaint.
        invalidateView();
        update();
        break;
    case QEvent::ActivationChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void LineEditor::resizeEvent(QResizeEvent* event)
{
    // The width decides both the length of the slice and the scroll, so a layout from the old size
    // cannot be kept.
    invalidateView();
    QWidget::resizeEvent(event);
}

void LineEditor::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    invalidateView();
    update();
}

void LineEditor::setFrame(bool frame)
{
    frame_ = frame;
    invalidateView();
    update();
}

void LineEditor::setTextMargins(int left, int top, int right, int bottom)
{
    textMargins_ = QMargins(left, top, right, bottom);
    invalidateView();
    update();
}

void LineEditor::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // Switches the input method off along with editing. The layout does not depend on this state,
    // so a repaint is enough and the view stays valid.
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    update();
}

QSize LineEditor::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.lineWidth = frame_ ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this) : 0;
    const int height = metrics.height() + 2 * verticalMargin;
    // Room for 17 letters x: at 7 pixels each that is 119, plus the margins 123. The style then
    // adds its frame.
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * horizontalMargin;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(width, height), this);
}

QSize LineEditor::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.maxWidth(), metrics.height() + 2 * verticalMargin);
}

} // namespace platform::qt
