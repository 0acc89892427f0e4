#include "platform/qt/line_editor.h"

#include "platform/qt/line_editor_accessible.h"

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
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// As a line edit of the style has them around its text.
constexpr int horizontalMargin = 2;
constexpr int verticalMargin = 1;
// The surrounding text an input method is given: it asks on every change.
constexpr int surroundingLength = 512;

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

enum class CharacterClass { Space, Word, Separator };

CharacterClass classOf(QChar c)
{
    if (c.isSpace())
        return CharacterClass::Space;
    return isWordCharacter(c) ? CharacterClass::Word : CharacterClass::Separator;
}

// The text as it is drawn: controls that fonts draw as boxes show as spaces, as a line
// edit shows them.
QString displayed(QString text)
{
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
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
}

LineEditor::~LineEditor() = default;

// ---- the text and its changes ----

void LineEditor::setText(const QString& text)
{
    if (text == text_ && !hasSelectedText() && cursor_ == text_.size())
        return;
    history_.clear();
    undone_ = 0;
    replace(0, int(text_.size()), text, Source::Program);
}

void LineEditor::insert(const QString& text)
{
    const int from = hasSelectedText() ? selectionStart() : cursor_;
    replace(from, selectionLength(), text, Source::User);
}

void LineEditor::clear()
{
    replace(0, int(text_.size()), QString(), Source::User);
}

void LineEditor::replace(int from, int length, const QString& with, Source source)
{
    from = std::clamp(from, 0, int(text_.size()));
    length = std::clamp(length, 0, int(text_.size()) - from);
    if (length == 0 && with.isEmpty()) {
        setCursorAndAnchor(from, from);
        return;
    }
    const QString removed = text_.mid(from, length);
    if (source != Source::Program) {
        edited_ = true;
        history_.resize(history_.size() - undone_);
        undone_ = 0;
        Edit* last = history_.empty() ? nullptr : &history_.back();
        const bool typing = source == Source::Typing && removed.isEmpty();
        if (typing && last && last->typing && last->position + last->inserted.size() == from)
            last->inserted += with;
        else
            history_.push_back({from, removed, with, cursor_, anchor_, typing});
    }
    text_.replace(from, length, with);
    if (referencePosition_ > from)
        referencePosition_ = referencePosition_ >= from + length
                                 ? referencePosition_ - length + int(with.size())
                                 : from;
    const int oldCursor = cursor_;
    const bool hadSelection = hasSelectedText();
    cursor_ = anchor_ = from + int(with.size());
    invalidateView();
    restartBlinking();
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent changed(this, from, with);
        QAccessible::updateAccessibility(&changed);
    } else if (with.isEmpty()) {
        QAccessibleTextRemoveEvent changed(this, from, removed);
        QAccessible::updateAccessibility(&changed);
    } else {
        QAccessibleTextUpdateEvent changed(this, from, removed, with);
        QAccessible::updateAccessibility(&changed);
    }
    emit textChanged(text_);
    if (source != Source::Program)
        emit textEdited(text_);
    if (oldCursor != cursor_)
        emit cursorPositionChanged(oldCursor, cursor_);
    if (hadSelection)
        emit selectionChanged();
    updateMicroFocus();
    update();
}

void LineEditor::undo()
{
    if (!isUndoAvailable())
        return;
    ++undone_;
    const Edit& edit = history_[history_.size() - undone_];
    text_.replace(edit.position, edit.inserted.size(), edit.removed);
    referencePosition_ = -1;
    edited_ = true;
    setCursorAndAnchor(edit.cursorBefore, edit.anchorBefore);
    QAccessibleTextUpdateEvent changed(this, edit.position, edit.inserted, edit.removed);
    QAccessible::updateAccessibility(&changed);
    emit textChanged(text_);
    emit textEdited(text_);
    invalidateView();
    update();
}

void LineEditor::redo()
{
    if (!isRedoAvailable())
        return;
    const Edit& edit = history_[history_.size() - undone_];
    --undone_;
    text_.replace(edit.position, edit.removed.size(), edit.inserted);
    referencePosition_ = -1;
    edited_ = true;
    const int at = edit.position + int(edit.inserted.size());
    setCursorAndAnchor(at, at);
    QAccessibleTextUpdateEvent changed(this, edit.position, edit.removed, edit.inserted);
    QAccessible::updateAccessibility(&changed);
    emit textChanged(text_);
    emit textEdited(text_);
    invalidateView();
    update();
}

// ---- cursor and selection ----

void LineEditor::setCursorAndAnchor(int cursor, int anchor)
{
    cursor = std::clamp(cursor, 0, int(text_.size()));
    anchor = std::clamp(anchor, 0, int(text_.size()));
    if (cursor == cursor_ && anchor == anchor_)
        return;
    const int oldCursor = cursor_;
    const bool selectionMoves = hasSelectedText() || cursor != anchor;
    cursor_ = cursor;
    anchor_ = anchor;
    invalidateView();
    restartBlinking();
    if (oldCursor != cursor_) {
        QAccessibleTextCursorEvent moved(this, cursor_);
        QAccessible::updateAccessibility(&moved);
        emit cursorPositionChanged(oldCursor, cursor_);
    }
    if (selectionMoves) {
        QAccessibleTextSelectionEvent selected(this, selectionStart(), selectionStart() + selectionLength());
        QAccessible::updateAccessibility(&selected);
        emit selectionChanged();
    }
    updateMicroFocus();
    update();
}

void LineEditor::moveCursor(int position, bool select)
{
    setCursorAndAnchor(position, select ? anchor_ : position);
}

void LineEditor::setCursorPosition(int position)
{
    moveCursor(position, false);
}

QString LineEditor::selectedText() const
{
    return hasSelectedText() ? text_.mid(selectionStart(), selectionLength()) : QString();
}

int LineEditor::selectionStart() const
{
    return hasSelectedText() ? std::min(cursor_, anchor_) : -1;
}

int LineEditor::selectionLength() const
{
    return std::abs(cursor_ - anchor_);
}

void LineEditor::setSelection(int start, int length)
{
    start = std::clamp(start, 0, int(text_.size()));
    const int end = std::clamp(start + length, 0, int(text_.size()));
    setCursorAndAnchor(end, start);
}

void LineEditor::selectAll()
{
    setCursorAndAnchor(int(text_.size()), 0);
}

void LineEditor::deselect()
{
    setCursorAndAnchor(cursor_, cursor_);
}

void LineEditor::copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LineEditor::cut()
{
    if (readOnly_ || !hasSelectedText())
        return;
    copy();
    replace(selectionStart(), selectionLength(), QString(), Source::User);
}

void LineEditor::paste()
{
    if (readOnly_)
        return;
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (!pasted.isEmpty() || hasSelectedText())
        insert(pasted);
}

// A grapheme cluster on: found in a small window, as the finder would otherwise analyse
// the whole text.
int LineEditor::graphemeStep(int position, int direction) const
{
    constexpr int window = 64;
    const int from = std::max(0, position - window);
    const int to = std::min(int(text_.size()), position + window);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, to - from);
    finder.setPosition(position - from);
    const qsizetype next = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (next < 0)
        return direction > 0 ? to : from;
    return from + int(next);
}

// The start of the next word, or of the word before, as a line edit moves by words.
int LineEditor::wordStep(int position, int direction) const
{
    const int length = int(text_.size());
    int p = position;
    if (direction > 0) {
        if (p < length) {
            const CharacterClass run = classOf(text_[p]);
            while (p < length && classOf(text_[p]) == run && run != CharacterClass::Space)
                ++p;
        }
        while (p < length && text_[p].isSpace())
            ++p;
    } else {
        while (p > 0 && text_[p - 1].isSpace())
            --p;
        if (p > 0) {
            const CharacterClass run = classOf(text_[p - 1]);
            while (p > 0 && classOf(text_[p - 1]) == run)
                --p;
        }
    }
    return p;
}

void LineEditor::selectWordAt(int position)
{
    const int length = int(text_.size());
    if (length == 0)
        return;
    const int at = std::min(position, length - 1);
    const CharacterClass run = classOf(text_[at]);
    int start = at;
    int end = at + 1;
    while (start > 0 && classOf(text_[start - 1]) == run)
        --start;
    while (end < length && classOf(text_[end]) == run)
        ++end;
    setCursorAndAnchor(end, start);
}

// ---- layout of the slice that shows ----

QRect LineEditor::contentsArea() const
{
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

const LineEditor::View& LineEditor::laidOut() const
{
    if (view_.valid)
        return view_;
    const QRect line = lineRect();
    const int lineWidth = line.width();
    // Enough characters either side of the cursor to fill the box even at one pixel each;
    // the cursor may stand anywhere in it.
    const int half = std::max(256, 2 * lineWidth);
    const int length = int(text_.size());
    int start = std::max(0, cursor_ - half);
    int end = std::min(length, cursor_ + half);
    if (start > 0 && text_[start].isLowSurrogate())
        --start;
    if (end < length && text_[end].isLowSurrogate())
        ++end;
    const int cursorInSlice = cursor_ - start;
    QString shown = displayed(text_.mid(start, end - start));
    if (!preedit_.isEmpty())
        shown.insert(cursorInSlice, preedit_);

    view_.start = start;
    view_.text = shown;
    view_.layout.clearLayout();
    view_.layout.setText(shown);
    view_.layout.setFont(font());
    view_.layout.setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(layoutDirection());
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
    const bool whole = start == 0 && end == length;
    int hscroll = 0;
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment_) & Qt::AlignHorizontal_Mask;
    if (whole && widthUsed <= lineWidth) {
        if (horizontal & Qt::AlignRight)
            hscroll = widthUsed - lineWidth + 1;
        else if (horizontal & Qt::AlignHCenter)
            hscroll = (widthUsed - lineWidth) / 2;
    } else {
        if (referencePosition_ >= start && referencePosition_ <= end)
            hscroll = qRound(textLine.cursorToX(referencePosition_ - start)) - referenceX_;
        const auto atEdge = [&](int position, int x) {
            return std::abs(qRound(textLine.cursorToX(position)) - x) <= 1;
        };
        const bool leftIsEnd = (start == 0 && atEdge(0, 0)) || (end == length && atEdge(end - start, 0));
        const bool rightIsEnd = (start == 0 && atEdge(0, widthUsed - 1))
                                || (end == length && atEdge(end - start, widthUsed - 1));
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
    referencePosition_ = cursor_;
    referenceX_ = cursorX - hscroll;
    view_.valid = true;
    return view_;
}

QRect LineEditor::characterRect(int position) const
{
    const View& view = laidOut();
    const int inSlice = position - view.start;
    if (inSlice < 0 || inSlice >= view.text.size())
        return {};
    const QTextLine textLine = view.layout.lineAt(0);
    const QRect line = lineRect();
    const int a = qRound(textLine.cursorToX(inSlice));
    const int b = qRound(textLine.cursorToX(inSlice + 1));
    return QRect(line.x() - view.hscroll + std::min(a, b), line.y(), std::max(1, std::abs(b - a)),
                 line.height());
}

int LineEditor::positionAt(QPoint point) const
{
    const View& view = laidOut();
    const int x = point.x() - lineRect().x() + view.hscroll;
    const int inSlice = view.layout.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    return std::clamp(view.start + inSlice, 0, int(text_.size()));
}

QRect LineEditor::cursorRect() const
{
    const View& view = laidOut();
    const QRect line = lineRect();
    const int x = qRound(view.layout.lineAt(0).cursorToX(cursor_ - view.start + int(preedit_.size())));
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
    painter.setClipRect(contents);

    const View& view = laidOut();
    const QRect line = lineRect();
    const QTextLine textLine = view.layout.lineAt(0);
    const QPoint topLeft =
        line.topLeft() - QPoint(view.hscroll, qRound(textLine.ascent()) - fontMetrics().ascent());
    const QPalette colours = palette();
    painter.setPen(colours.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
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
        view.layout.drawCursor(&painter, topLeft, cursor_ - view.start + int(preedit_.size()),
                               style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

void LineEditor::restartBlinking()
{
    if (!hasFocus())
        return;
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
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

// ---- keys ----

bool LineEditor::handleKey(QKeyEvent* event)
{
    // In a right-to-left paragraph the arrows move the other way through the text.
    const int forward = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    if (is(QKeySequence::Undo)) {
        if (!readOnly_)
            undo();
    } else if (is(QKeySequence::Redo)) {
        if (!readOnly_)
            redo();
    } else if (is(QKeySequence::SelectAll)) {
        selectAll();
    } else if (is(QKeySequence::Copy)) {
        copy();
    } else if (is(QKeySequence::Cut)) {
        cut();
    } else if (is(QKeySequence::Paste)) {
        paste();
    } else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::MoveToStartOfBlock)
               || is(QKeySequence::MoveToStartOfDocument)) {
        moveCursor(0, false);
    } else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::MoveToEndOfBlock)
               || is(QKeySequence::MoveToEndOfDocument)) {
        moveCursor(int(text_.size()), false);
    } else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock)
               || is(QKeySequence::SelectStartOfDocument)) {
        moveCursor(0, true);
    } else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock)
               || is(QKeySequence::SelectEndOfDocument)) {
        moveCursor(int(text_.size()), true);
    } else if (is(QKeySequence::MoveToNextChar) || is(QKeySequence::MoveToPreviousChar)) {
        const int step = is(QKeySequence::MoveToNextChar) ? forward : -forward;
        if (hasSelectedText())
            moveCursor(step > 0 ? selectionStart() + selectionLength() : selectionStart(), false);
        else
            moveCursor(graphemeStep(cursor_, step), false);
    } else if (is(QKeySequence::SelectNextChar) || is(QKeySequence::SelectPreviousChar)) {
        moveCursor(graphemeStep(cursor_, is(QKeySequence::SelectNextChar) ? forward : -forward), true);
    } else if (is(QKeySequence::MoveToNextWord) || is(QKeySequence::MoveToPreviousWord)) {
        moveCursor(wordStep(cursor_, is(QKeySequence::MoveToNextWord) ? forward : -forward), false);
    } else if (is(QKeySequence::SelectNextWord) || is(QKeySequence::SelectPreviousWord)) {
        moveCursor(wordStep(cursor_, is(QKeySequence::SelectNextWord) ? forward : -forward), true);
    } else if (is(QKeySequence::DeleteStartOfWord)) {
        if (!readOnly_) {
            if (!hasSelectedText())
                moveCursor(wordStep(cursor_, -1), true);
            insert(QString());
        }
    } else if (is(QKeySequence::DeleteEndOfWord)) {
        if (!readOnly_) {
            if (!hasSelectedText())
                moveCursor(wordStep(cursor_, 1), true);
            insert(QString());
        }
    } else if (is(QKeySequence::DeleteEndOfLine)) {
        if (!readOnly_) {
            moveCursor(int(text_.size()), true);
            insert(QString());
        }
    } else if (is(QKeySequence::Delete) || event->key() == Qt::Key_Backspace) {
        if (readOnly_)
            return true;
        if (hasSelectedText()) {
            insert(QString());
        } else if (event->key() == Qt::Key_Backspace) {
            // Backwards by one code point, as a line edit deletes: a combining mark alone.
            int from = cursor_ - 1;
            if (from > 0 && text_[from].isLowSurrogate() && text_[from - 1].isHighSurrogate())
                --from;
            if (from >= 0)
                replace(from, cursor_ - from, QString(), Source::User);
        } else if (cursor_ < text_.size()) {
            replace(cursor_, graphemeStep(cursor_, 1) - cursor_, QString(), Source::User);
        }
    } else {
        return false;
    }
    return true;
}

void LineEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        edited_ = false;
        emit editingFinished();
        event->ignore(); // for the window's default button, as a line edit leaves it
        return;
    }
    if (handleKey(event)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!readOnly_ && !typed.isEmpty() && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const int from = hasSelectedText() ? selectionStart() : cursor_;
        replace(from, selectionLength(), typed, Source::Typing);
        event->accept();
        return;
    }
    event->ignore();
}

bool LineEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the box acts on are its own, not the window's shortcuts'.
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool typing = !key->text().isEmpty() && key->text().front().isPrint()
                            && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
        static const QKeySequence::StandardKey own[] = {
            QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo,
            QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Delete,
            QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
            QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
            QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
            QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
            QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
            QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
            QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
            QKeySequence::DeleteEndOfLine};
        const bool owned = typing || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Home
                           || key->key() == Qt::Key_End
                           || std::any_of(std::begin(own), std::end(own),
                                          [key](auto k) { return key->matches(k); });
        if (owned) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// ---- mouse ----

void LineEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (tripleClickTimer_.isActive()
        && (event->position().toPoint() - tripleClickPoint_).manhattanLength()
               < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    moveCursor(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    selectingWithMouse_ = true;
}

void LineEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (selectingWithMouse_ && (event->buttons() & Qt::LeftButton))
        moveCursor(positionAt(event->position().toPoint()), true);
}

void LineEditor::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = false;
        if (clipboard->supportsSelection() && hasSelectedText())
            clipboard->setText(selectedText(), QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !readOnly_) {
        moveCursor(positionAt(event->position().toPoint()), false);
        insert(clipboard->text(QClipboard::Selection));
    }
}

void LineEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    selectWordAt(positionAt(event->position().toPoint()));
    tripleClickPoint_ = event->position().toPoint();
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
}

void LineEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // The line edit's own words, so Qt's translations name them.
    const auto tr = [](const char* text) { return QCoreApplication::translate("QLineEdit", text); };
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!readOnly_) {
        menu->addAction(tr("&Undo"), this, &LineEditor::undo)->setEnabled(isUndoAvailable());
        menu->addAction(tr("&Redo"), this, &LineEditor::redo)->setEnabled(isRedoAvailable());
        menu->addSeparator();
        menu->addAction(tr("Cu&t"), this, &LineEditor::cut)->setEnabled(hasSelectedText());
    }
    menu->addAction(tr("&Copy"), this, &LineEditor::copy)->setEnabled(hasSelectedText());
    if (!readOnly_) {
        menu->addAction(tr("&Paste"), this, &LineEditor::paste)
            ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
        menu->addAction(tr("Delete"), this, [this] { insert(QString()); })
            ->setEnabled(hasSelectedText());
    }
    menu->addSeparator();
    menu->addAction(tr("Select All"), this, &LineEditor::selectAll)
        ->setEnabled(!text_.isEmpty() && selectionLength() != text_.size());
    menu->popup(event->globalPos());
}

// ---- focus, input methods, state ----

void LineEditor::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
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
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    stopBlinking();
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
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        int from = cursor_ + event->replacementStart();
        int length = event->replacementLength();
        if (hasSelectedText()) {
            from = selectionStart();
            length = selectionLength();
        }
        replace(from, length, event->commitString(), Source::Typing);
    }
    if (preedit_ != event->preeditString()) {
        preedit_ = event->preeditString();
        invalidateView();
        update();
    }
    event->accept();
}

int LineEditor::surroundingStart() const
{
    return std::max(0, cursor_ - surroundingLength / 2);
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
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
        return cursor_ - from;
    case Qt::ImAnchorPosition:
        return std::clamp(anchor_ - from, 0, surroundingLength);
    case Qt::ImSurroundingText:
        return text_.mid(from, surroundingLength);
    case Qt::ImCurrentSelection:
        return selectionLength() <= surroundingLength ? selectedText() : QString();
    case Qt::ImTextBeforeCursor:
        return text_.mid(from, cursor_ - from);
    case Qt::ImTextAfterCursor:
        return text_.mid(cursor_, surroundingLength / 2);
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
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * horizontalMargin;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &panel, QSize(width, height), this);
}

QSize LineEditor::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.maxWidth(), metrics.height() + 2 * verticalMargin);
}

} // namespace platform
