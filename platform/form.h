// A top-level window built from a design table, with its controls, events and handle.
//
// The toolkit-free face of the window: what handlers and outside libraries may use. Each
// backend builds the window and its controls in its own way (Form::Native) and implements
// the members that touch them; the events and objects are common to all.
#pragma once

#include "platform/design.h"
#include "platform/dispatch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Form;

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

    const std::u16string& name() const { return name_; }
    const std::u16string& caption() const { return caption_; }
    std::int32_t handle() const { return handle_; }

    // An outside control's automation object, or null when it answers no calls.
    std::shared_ptr<Dispatch> object(std::u16string_view name) const;

    // The text of a text box; raises ControlNotFound when there is no such text box.
    std::u16string text(std::u16string_view textBox) const;
    void setText(std::u16string_view textBox, std::u16string_view text);

    // Binds "Form1.Load" or "Command1.Click" style event names.
    void bind(std::u16string_view event, Handler handler);

    // Runs the handler of an event. An error it raises is reported; returns false then.
    bool raise(std::u16string_view event);

    // Raises Load; its error is also written to standard error. Returns false on error.
    bool load();

    // Shows the window, centred on the screen at the first showing, and puts the focus on
    // the first control in tab order that takes it.
    void show();

    // The backend's own parts of this window.
    struct Native;
    Native& native() const { return *native_; }

private:
    const ControlDesign* design(std::u16string_view control) const;
    void checkLabels() const;
    bool run(std::u16string_view event, bool alsoToStandardError);

    std::u16string name_;
    std::u16string caption_;
    std::int32_t handle_ = 0;
    std::vector<ControlDesign> controls_;
    std::vector<std::pair<std::u16string, std::shared_ptr<Dispatch>>> objects_;
    std::vector<std::pair<std::u16string, Handler>> handlers_;
    std::unique_ptr<Native> native_; // last, so the controls go before the objects
};

// The controls that have a tab index, in the order of their indices (stable for ties).
std::vector<const ControlDesign*> tabOrder(const std::vector<ControlDesign>& controls);

// Design places are in twips; at 96 dots per inch 15 twips make one pixel.
int twipsToPixels(int twips);

} // namespace platform
