// A top-level window built from a design table, with its controls, events and handle.
//
// The top-level widget and the client area are separate widgets: the client area holds
// the controls at their design places, and a skin may put a frame of its own around it.
#pragma once

#include "platform/design.h"
#include "platform/dispatch.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform {

class Form;
class TextBox;

// Handlers take the form they belong to, to reach its controls by name.
using Handler = std::function<void(Form& form)>;

class Form {
public:
    // Builds the hidden window and its controls in stored order; raises ClassNotRegistered
    // when an outside class is missing, and throws std::invalid_argument when a label
    // captions a control the design lacks.
    explicit Form(const DesignTable& design);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return name_; }
    QWidget* window() const { return window_.get(); }
    QWidget* clientArea() const { return clientArea_; }
    std::int32_t handle() const { return handle_; }

    // The control's widget, or null when there is none of that name or it has no place.
    QWidget* control(const QString& name) const;
    // An outside control's automation object, or null when it answers no calls.
    std::shared_ptr<Dispatch> object(const QString& name) const;

    // The text of a text box; raises ControlNotFound when there is no such text box.
    QString text(const QString& textBox) const;
    void setText(const QString& textBox, const QString& text);

    // Binds "Form1.Load" or "Command1.Click" style event names.
    void bind(const QString& event, Handler handler);

    // Runs the handler of an event. An error it raises is reported; returns false then.
    bool raise(const QString& event);

    // Raises Load; its error is also written to standard error. Returns false on error.
    bool load();

    // Shows the window, centred on the screen at the first showing, and puts the focus on
    // the first control in tab order that takes it.
    void show();

private:
    struct Entry;
    Entry* find(const QString& name) const;
    TextBox* textBox(const QString& name) const;
    Handler* handlerOf(const QString& event);
    void buildControl(const ControlDesign& design);
    void nameLabelledControls();
    std::vector<QWidget*> tabOrder() const;

    QString name_;
    std::unique_ptr<QWidget> window_;
    QWidget* clientArea_ = nullptr;
    std::int32_t handle_ = 0;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::pair<QString, Handler>> handlers_;
    bool shownBefore_ = false;
};

} // namespace platform
