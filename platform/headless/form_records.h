// The backend without a windowing system: a form's window and controls are plain records,
// and the events a user would cause are delivered by calling the functions below. It runs
// anywhere, with no display; the form and its handlers run exactly as on a real backend.
//
// Outside classes registered for this backend are given the window's record as their client
// area and return no control of their own: every control with a place has its record here.
#pragma once

#include "platform/design.h"
#include "platform/form.h"
#include "platform/text_box_model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::headless {

struct WindowRecord {
    std::u16string name;
    std::u16string caption;
    int width = 0; // the client area, in pixels
    int height = 0;
    bool visible = false;
    int showings = 0;
};

struct ControlRecord {
    std::u16string name;
    ControlKind kind = ControlKind::TextBox;
    std::optional<Placement> place; // twips
    std::u16string caption;        // a button's or a label's
    std::u16string accessibleName; // a labelled control's, from its label
    TextBoxModel box;              // a text box's text, cursor and selection
    bool focused = false;
    bool visible = true;
    bool enabled = true;
};

const WindowRecord& window(const Form& form);
// The control's record, or null when there is none of that name or it has no place.
ControlRecord* control(const Form& form, std::u16string_view name);
// The focused control's name; empty when none of the form's controls has the focus.
std::u16string focusedControl(const Form& form);

// A click on a button, as the mouse or Space makes it: Click is raised when the button is
// visible and enabled. False when there is no such button or it cannot be pressed.
bool click(Form& form, std::u16string_view button);
// Puts the focus on a control, as a click into it does.
void focus(Form& form, std::u16string_view control);
// Text typed into the focused text box, over its selection; false when no box has the focus.
bool type(Form& form, std::u16string_view text);
// Tab, or Shift+Tab with `backward`.
void pressTab(Form& form, bool backward = false);

// The bytes storedResource() answers for `name` from now on (kept for the rest of the run).
void storeResource(std::u16string_view name, std::span<const std::uint8_t> bytes);

} // namespace platform::headless
