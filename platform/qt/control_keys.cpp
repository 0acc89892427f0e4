/*
 * Changes how push buttons and text boxes answer certain keys, through one event filter that sees
 * each key press before the widget does. Returning true uses the key up, so the widget's own
 * handling does not run as well; false lets it through.
 */
#include "platform/qt/control_keys.h"

#include "platform/qt/text_box.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace platform::qt {
namespace {

bool isEnter(const QKeyEvent& key)
{
    // The keypad's Enter carries KeypadModifier, which is masked out first; with Shift, Ctrl or
    // Alt held the key does not count.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Layouts put ".", "," or the Arabic separators on the keypad's decimal key; Qt marks
// every key of the keypad with KeypadModifier.
bool isKeypadDecimal(const QKeyEvent& key)
{
    if (!(key.modifiers() & Qt::KeypadModifier))
        return false;
    return key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma
        || key.text() == QStringLiteral("\u066B") || key.text() == QStringLiteral("\u066C");
}

class ControlKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (auto* button = qobject_cast<QPushButton*>(watched); button && isEnter(key)) {
            // Holding Enter clicks once: the repeats are still consumed, but do not click again.
            if (!key.isAutoRepeat())
                button->click();
            return true;
        }
        if (auto* box = dynamic_cast<TextBox*>(watched); box && isKeypadDecimal(key)) {
            box->type(QStringLiteral("."));
            return true;
        }
        return false;
    }
};

} // namespace

void installControlKeys(QWidget* window)
{
    // Owned by the window, so the filter lives as long as the widgets it watches.
    auto* keys = new ControlKeys(window);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(keys);
    for (TextBox* box : window->findChildren<TextBox*>())
        box->installEventFilter(keys);
}

} // namespace platform::qt
