// The form itself, the same on every backend: its life from the design to the end, its
// events, its objects and its tab order.
#include "platform/form.h"

#include "platform/application.h"
#include "platform/error_report.h"
#include "platform/form_backend.h"
#include "platform/utf8.h"
#include "platform/window_handles.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace platform {

// The pointers lead into `controls`, so the result is good only while that vector lives and is not
// resized. Controls without a place or a tab index are left out.
std::vector<const ControlDesign*> tabOrder(const std::vector<ControlDesign>& controls)
{
    std::vector<const ControlDesign*> ordered;
    for (const ControlDesign& control : controls)
        if (control.place && control.tabIndex)
            ordered.push_back(&control);
    std::stable_sort(ordered.begin(), ordered.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return *a->tabIndex < *b->tabIndex;
    });
    return ordered;
}

int twipsToPixels(int twips)
{
    // Adding 7 before the division rounds to the nearest pixel for values from zero up: 22 twips
    // give 29 / 15 = 1, 23 give 30 / 15 = 2.
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

// Null for an unknown name; the first match wins when a name occurs twice. The pointer leads into
// controls_, so callers can subtract controls_.data() to get the backend's index.
const ControlDesign* Form::design(std::u16string_view control) const
{
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [&](const ControlDesign& c) { return c.name == control; });
    return found == controls_.end() ? nullptr : &*found;
}

void Form::checkLabels() const
{
    for (const ControlDesign& label : controls_) {
        if (label.labelFor.empty())
            continue;
        const ControlDesign* target = design(label.labelFor);
        if (!target || !target->place)
            throw std::invalid_argument(toUtf8(label.name) + " captions no control "
                                        + toUtf8(label.labelFor));
    }
}

Form::Form(const DesignTable& design)
    : name_(design.window.name), caption_(design.window.caption), controls_(design.controls)
{
    // Before the backend exists, so a bad label stops construction with no window made. The label
    // loop below relies on it and uses its targets without a null test.
    checkLabels();
    backend_ = createFormBackend(*this);
    backend_->createWindow(design.window);
    // Every control goes to the backend, in order, because its position is the index used in all
    // later calls; only those that return an automation object are kept in objects_.
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (std::shared_ptr<Dispatch> automation = backend_->createControl(controls_[i], i))
            objects_.emplace_back(controls_[i].name, std::move(automation));
    backend_->controlsCreated();
    // A second pass, because a label may stand before the control it captions in stored order.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].labelFor.empty())
            continue;
        const ControlDesign* target = this->design(controls_[i].labelFor);
        backend_->labelControl(controls_[i], i, static_cast<std::size_t>(target - controls_.data()));
    }
    for (const ControlDesign* control : platform::tabOrder(controls_))
        tabOrder_.push_back(static_cast<std::size_t>(control - controls_.data()));
    handle_ = backend_->handle();
    // Last, because the destructor does not run when a constructor throws: an earlier failure
    // leaves no registered handle pointing to a dead form.
    registerWindow(handle_, this);
}

Form::~Form()
{
    // First, so that the handle no longer leads to this form while its parts are being destroyed.
    unregisterWindow(handle_);
    // Windows go before the outside objects that may still refer to them.
    backend_.reset();
    objects_.clear();
}

RuntimeError noTextBox(std::u16string_view name)
{
    return RuntimeError(ErrorCode::ControlNotFound, u"No text box named " + std::u16string(name));
}

std::size_t Form::textBox(std::u16string_view name) const
{
    const ControlDesign* box = design(name);
    // A control of another kind raises the same error as a missing one.
    if (!box || box->kind != ControlKind::TextBox)
        throw noTextBox(name);
    return static_cast<std::size_t>(box - controls_.data());
}

std::u16string Form::text(std::u16string_view textBox) const
{
    return backend_->text(this->textBox(textBox));
}

void Form::setText(std::u16string_view textBox, std::u16string_view text)
{
    backend_->setText(this->textBox(textBox), text);
}

void Form::show()
{
    backend_->show();
}

void Form::focusFirst()
{
    if (const std::optional<std::size_t> control = firstToFocus())
        backend_->focus(*control, FocusMove::First);
}

std::optional<std::size_t> Form::firstToFocus() const
{
    for (const std::size_t control : tabOrder_)
        if (backend_->takesFocus(control))
            return control;
    return std::nullopt;
}

bool Form::moveFocus(bool forward)
{
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    if (count == 0)
        return false;
    const std::optional<std::size_t> focused = backend_->focused();
    const auto current = focused ? std::find(tabOrder_.begin(), tabOrder_.end(), *focused) : tabOrder_.end();
    // Without a focused control in the tab order, the start lies just outside the list, so the
    // first step lands on the first entry going forward or the last going backward.
    std::ptrdiff_t index = current == tabOrder_.end() ? (forward ? -1 : count) : current - tabOrder_.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Adding count keeps the remainder from going negative: with three entries, going back
        // from 0 gives (0 - 1 + 3) % 3 = 2. After count steps the search is back at the control it
        // started from, which may then be focused again.
        index = ((forward ? index + 1 : index - 1) + count) % count;
        const std::size_t candidate = tabOrder_[static_cast<std::size_t>(index)];
        if (backend_->takesFocus(candidate)) {
            backend_->focus(candidate, forward ? FocusMove::Forward : FocusMove::Backward);
            return true;
        }
    }
    return false;
}

std::shared_ptr<Dispatch> Form::object(std::u16string_view name) const
{
    // Null stands both for an unknown name and for a control that answers no calls.
    for (const auto& [objectName, automation] : objects_)
        if (objectName == name)
            return automation;
    return nullptr;
}

void Form::bind(std::u16string_view event, Handler handler)
{
    // The part before the dot must name the window or a control; the part after it is not checked.
    // A name without a dot is taken whole as the owner.
    const std::u16string_view owner = event.substr(0, event.find(u'.'));
    if (owner != name_ && !design(owner))
        throw std::invalid_argument("no window or control for event " + toUtf8(event));
    for (auto& [bound, current] : handlers_) {
        if (bound == event) {
            // One handler per event: a later binding replaces the earlier one.
            current = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(std::u16string(event), std::move(handler));
}

bool Form::run(std::u16string_view event, bool alsoToStandardError)
{
    const auto bound = std::find_if(handlers_.begin(), handlers_.end(),
                                    [&](const auto& pair) { return pair.first == event; });
    // An event nobody bound counts as success.
    if (bound == handlers_.end())
        return true;
    const Handler handler = bound->second; // a handler may rebind its own event
    try {
        // The inner block turns exhausted memory into a RuntimeError, so the outer one reports it
        // like any other; the last handler catches a failure to build that error. Exceptions of
        // other types pass on to the caller.
        try {
            handler(*this);
            return true;
        } catch (const std::bad_alloc&) {
            // What the handler held is freed by now, so the report has room to show, and
            // the boxes keep what was typed.
            throw RuntimeError(ErrorCode::OutOfMemory, outOfMemoryMessage);
        }
    } catch (const RuntimeError& error) {
        if (alsoToStandardError)
            std::fprintf(stderr, "%s: %s\n", toUtf8(Application::info().name).c_str(), error.what());
        reportError(error, this);
    } catch (const std::bad_alloc&) {
        // Not even the report found room: say so where it takes no memory.
        std::fputs("out of memory: the error could not be reported\n", stderr);
    }
    return false;
}

bool Form::raise(std::u16string_view event)
{
    return run(event, false);
}

bool Form::load()
{
    return run(name_ + u".Load", true);
}

} // namespace platform
