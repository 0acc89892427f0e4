// What a backend does for a form: the whole of it. The form runs the sequence (check the
// design, make the window, its controls, the labels' names, the tab order, the handle) and
// asks the backend only for what touches the windowing system. Controls are known to the
// backend by their index in the design's stored order.
#pragma once

#include "platform/design.h"
#include "platform/dispatch.h"
#include "platform/runtime_error.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Form;

// How a control comes to have the focus: as the window first shows, by Tab or by Shift+Tab.
enum class FocusMove { First, Forward, Backward };

class FormBackend {
public:
    // Destroying the backend destroys the window and its controls.
    virtual ~FormBackend() = default;

    // The hidden top-level window with its caption, icon and fixed client size.
    virtual void createWindow(const WindowDesign& window) = 0;
    // The control of the design at `index`, at its place; an outside control is created
    // through the class registry and its automation object returned.
    virtual std::shared_ptr<Dispatch> createControl(const ControlDesign& control, std::size_t index) = 0;
    // After the last control, for what needs them all.
    virtual void controlsCreated() = 0;
    // The label at `label` names the control at `target` for screen readers.
    virtual void labelControl(const ControlDesign& label, std::size_t labelIndex, std::size_t target) = 0;
    // The window's handle, never 0.
    virtual std::int32_t handle() const = 0;

    // A text box's text; the form has checked that the control is a text box.
    virtual std::u16string text(std::size_t box) const = 0;
    virtual void setText(std::size_t box, std::u16string_view text) = 0;

    // Shows the window (centred on the screen at the first showing) and then calls the
    // form's focusFirst().
    virtual void show() = 0;

    // Whether the control can take the focus now (it exists, is visible and enabled, and is
    // of a kind that takes it).
    virtual bool takesFocus(std::size_t control) const = 0;
    virtual void focus(std::size_t control, FocusMove move) = 0;
    // The control with the focus, if one of the form's has it.
    virtual std::optional<std::size_t> focused() const = 0;

protected:
    FormBackend() = default;
    FormBackend(const FormBackend&) = delete;
    FormBackend& operator=(const FormBackend&) = delete;
};

// The backend the program is linked with; each backend library defines it.
std::unique_ptr<FormBackend> createFormBackend(Form& form);

// The run-time error of asking a control that is no text box for its text.
RuntimeError noTextBox(std::u16string_view name);

} // namespace platform
