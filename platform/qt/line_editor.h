// The Qt face of a one-line text box: a view of a TextBoxModel, which decides every edit and
// what undo restores. The face lays out and paints, takes keys, the mouse and the input
// method, and serves the clipboard and screen readers. Only the slice of the text around
// the cursor that can show is ever laid out (shaped), so a keystroke, a cursor blink or a
// repaint costs the same with megabytes in the box as with a word. It draws as a line edit
// of the current style does.
#pragma once

#include "platform/text_box_keys.h"
#include "platform/text_box_model.h"
#include "platform/text_box_pointer.h"

#include <QBasicTimer>
#include <QMargins>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <optional>
#include <vector>

namespace platform::qt {

class LineEditor : public QWidget, private TextBoxLayout {
    Q_OBJECT
public:
    explicit LineEditor(QWidget* parent = nullptr);
    ~LineEditor() override;

    QString text() const;
    int textLength() const { return int(model_.length()); }
    QString textRange(int start, int length) const;
    // As a program does: one step of undo, textEdited not sent.
    void setText(const QString& text);
    const TextBoxModel& model() const { return model_; }

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    bool hasFrame() const { return frame_; }
    void setFrame(bool frame);
    // Room kept clear around the text inside the frame, as a line edit's text margins.
    QMargins textMargins() const { return textMargins_; }
    void setTextMargins(int left, int top, int right, int bottom);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    int cursorPosition() const { return int(model_.cursor()); }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return model_.hasSelection(); }
    QString selectedText() const;
    int selectionStart() const; // -1 without a selection
    int selectionLength() const;
    void setSelection(int start, int length);
    void insert(const QString& text); // over the selection, as one step of its own
    void type(const QString& text);   // over the selection, as a key types
    bool isUndoAvailable() const { return model_.canUndo(); }
    bool isRedoAvailable() const { return model_.canRedo(); }

    // What the last layout shaped: a slice of the text around the cursor, never all of it.
    int laidOutLength() const { return view_.text.size(); }
    // The text's rectangle on the widget of the character at a position, if it shows.
    QRect characterRect(int position) const;
    int positionAt(QPoint point) const;
    QRect cursorRect() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void clear();
    void selectAll();
    void deselect();
    void copy() const;
    void cut();
    void paste();
    void undo();
    void redo();

signals:
    void textChanged(const QString& text);
    void textEdited(const QString& text);
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();
    void returnPressed();
    void editingFinished();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class Source { Program, User };

    // The laid-out slice: text_[start, start + text.size()), with the preedit text inside.
    struct View {
        int start = 0;
        QString text;
        QTextLayout layout;
        int hscroll = 0;
        bool valid = false;
    };

    // Shows what the model's last calls changed and tells the listeners.
    void changed(Source source = Source::User);
    bool handleKey(QKeyEvent* event);
    QRect lineRect() const;
    QRect contentsArea() const;
    void invalidateView();
    const View& laidOut() const;
    std::optional<std::size_t> visualNeighbour(std::size_t position, bool toTheLeft) const override;
    void restartBlinking();
    void stopBlinking();
    int surroundingStart() const;

    TextBoxModel model_;
    int shownCursor_ = 0; // the cursor's position as last told
    // What each change of the text took out and put in, for screen readers, while one listens.
    struct TextEvent {
        int position;
        QString removed;
        QString inserted;
    };
    std::vector<TextEvent> textEvents_;
    QString preedit_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool frame_ = true;
    QMargins textMargins_;
    bool readOnly_ = false;
    bool edited_ = false; // by the user since editingFinished was last sent

    mutable View view_;
    // Where the text stood on the screen at the last layout: the x of a text position,
    // kept as edits move it, so the text stays put while the cursor moves within view.
    mutable int referencePosition_ = -1;
    mutable int referenceX_ = 0;

    QBasicTimer blinkTimer_;
    bool cursorShown_ = false;
    TextBoxPointer pointer_;
};

} // namespace platform::qt
