// A top-level window built from a design table, with its controls, events and handle.
//
// The toolkit-free face of the window: what handlers and outside libraries may use. The form
// runs its whole life here and asks its backend (platform/form_backend.h) only for what
// touches the windowing system.
#pragma once

#include "platform/design.h"
#include "platform/dispatch.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Form;
class FormBackend;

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

    // Focus on the first control in tab order that takes it.
    void focusFirst();
    // That control, the one focusFirst() would focus now; none when no control takes it.
    std::optional<std::size_t> firstToFocus() const;
    // Tab (forward) or Shift+Tab: the next control in tab order that takes the focus,
    // wrapping around; false when none does.
    bool moveFocus(bool forward);

    // The design's controls, in stored order: a backend's index of a control is its place here.
    const std::vector<ControlDesign>& controls() const { return controls_; }

    // Reached only by the backend itself and its public header (platform/qt/form_widgets.h,
    // platform/win32/form_windows.h, platform/headless/form_records.h).
    FormBackend& backend() const { return *backend_; }

private:
    const ControlDesign* design(std::u16string_view control) const;
    std::size_t textBox(std::u16string_view name) const;
    void checkLabels() const;
    bool run(std::u16string_view event, bool alsoToStandardError);

    std::u16string name_;
    std::u16string caption_;
    std::int32_t handle_ = 0;
    std::vector<ControlDesign> controls_;
    std::vector<std::size_t> tabOrder_; // indices of controls_
    std::vector<std::pair<std::u16string, std::shared_ptr<Dispatch>>> objects_;
    std::vector<std::pair<std::u16string, Handler>> handlers_;
    std::unique_ptr<FormBackend> backend_; // last, so the controls go before the objects
};

// The controls that have a tab index, in the order of their indices (stable for ties).
std::vector<const ControlDesign*> tabOrder(const std::vector<ControlDesign>& controls);

// Design places are in twips; at 96 dots per inch 15 twips make one pixel.
int twipsToPixels(int twips);

} // namespace platform
