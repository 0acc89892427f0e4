/*
 * Presents a LineEditor to Qt's accessibility framework as an editable text. A factory wraps each
 * LineEditor it is asked about in an adapter that keeps no text or cursor of its own: queries read
 * the widget at the time of the call, and changes go through the widget's public methods. Start
 * and end pairs coming in are turned into a start and a length. Calls that change the text do
 * nothing while the widget is read-only.
 */
#include "platform/qt/line_editor_accessible.h"

#include "platform/qt/line_editor.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <mutex>

namespace platform::qt {
namespace {

class LineEditorAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit LineEditorAccessible(LineEditor* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText)
    {
    }

    // Each interface is a separate base at its own address, so the cast to that exact base must
    // come before the pointer turns into void*; a plain this would give the wrong address.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return editor()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (!editor()->isReadOnly())
            editor()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !editor()->isReadOnly();
        state.readOnly = editor()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // One run without attributes covers the text: with 5 characters, offset 2 gives 0 to 5, and
    // offset 7 stretches the end to 7, so the end is never before the offset.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = 0;
        *end = std::max(offset, characterCount());
        return {};
    }
    int cursorPosition() const override { return editor()->cursorPosition(); }
    QRect characterRect(int offset) const override
    {
        // A character that does not show has a null rectangle; it stays null, since mapping it
        // would give it a place on the screen.
        const QRect local = editor()->characterRect(offset);
        return local.isNull() ? QRect() : QRect(editor()->mapToGlobal(local.topLeft()), local.size());
    }
    int selectionCount() const override { return editor()->hasSelectedText() ? 1 : 0; }
    int offsetAtPoint(const QPoint& point) const override
    {
        return editor()->positionAt(editor()->mapFromGlobal(point));
    }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && editor()->hasSelectedText()) {
            *start = editor()->selectionStart();
            *end = *start + editor()->selectionLength();
        }
    }
    QString text(int start, int end) const override
    {
        return editor()->textRange(start, end - start);
    }
    int characterCount() const override { return editor()->textLength(); }
    void removeSelection(int) override { editor()->deselect(); }
    void setCursorPosition(int position) override { editor()->setCursorPosition(position); }
    void setSelection(int, int start, int end) override
    {
        editor()->setSelection(start, end - start);
    }
    // The layout is a slice around the cursor, so moving the cursor to the start brings it into
    // view.
    void scrollToSubstring(int start, int) override { editor()->setCursorPosition(start); }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        if (editor()->isReadOnly())
            return;
        // insert writes over the selection, so the range is selected first: 2 to 5 selects 3
        // characters from 2, equal ends only insert, and an empty text deletes.
        editor()->setSelection(start, end - start);
        editor()->insert(text);
    }

private:
    LineEditor* editor() const { return static_cast<LineEditor*>(widget()); }
};

QAccessibleInterface* lineEditorAccessible(const QString&, QObject* object)
{
    // Null for another kind of object leaves it to the other factories.
    if (auto* editor = qobject_cast<LineEditor*>(object))
        return new LineEditorAccessible(editor);
    return nullptr;
}

} // namespace

void installLineEditorAccessible()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(lineEditorAccessible); });
}

} // namespace platform::qt
