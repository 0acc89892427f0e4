// The form's backend of plain records.
#include "platform/headless/form_records.h"

#include "platform/class_registry.h"
#include "platform/form_backend.h"
#include "platform/stored_resources.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform::headless {
namespace {

// Each backend made in this process gets its own number: 0x00020000, then 0x00020004 and so on.
std::int32_t nextHandle()
{
    static std::int32_t next = 0x00020000; // never 0, which reads as "no window"
    const std::int32_t handle = next;
    next += 4;
    return handle;
}

// Keeps the window and its controls as plain data that the functions below read and change in
// place of a user. A control's position in controls_ is the form's index for it, and the focus is
// a flag on the records, set on one at most.
class RecordFormBackend final : public FormBackend {
public:
    explicit RecordFormBackend(Form& form) : form_(form) {}

    void createWindow(const WindowDesign& design) override
    {
        window_.name = design.name;
        window_.caption = design.caption;
        window_.width = twipsToPixels(design.clientWidth);
        window_.height = twipsToPixels(design.clientHeight);
    }

    std::shared_ptr<Dispatch> createControl(const ControlDesign& design, std::size_t) override
    {
        std::shared_ptr<Dispatch> automation;
        std::u16string caption = design.caption;
        if (design.kind == ControlKind::Outside) {
            // The window record stands in for the native client area. It is a member of this
            // backend, so its address holds for as long as the backend lives.
            OutsideControl outside = createOutside(design, storedResource(design.stored.dataResource), &window_);
            automation = std::move(outside.automation);
            // An outside control shows the caption from its stored state, not the design's own
            // caption field.
            caption = design.stored.caption;
        }
        std::unique_ptr<ControlRecord> record;
        if (design.place) {
            record = std::make_unique<ControlRecord>();
            record->name = design.name;
            record->kind = design.kind;
            record->place = design.place;
            record->caption = std::move(caption);
        }
        // A null entry is added for a control without a place, so that later controls keep their
        // indices. The index argument is unused, so calls must come in stored order.
        controls_.push_back(std::move(record));
        return automation;
    }

    void controlsCreated() override {}

    void labelControl(const ControlDesign& label, std::size_t, std::size_t target) override
    {
        if (ControlRecord* labelled = controls_[target].get())
            labelled->accessibleName = label.caption;
    }

    std::int32_t handle() const override { return handle_; }

    std::u16string text(std::size_t box) const override { return controls_[box]->box.text(); }
    void setText(std::size_t box, std::u16string_view text) override { controls_[box]->box.setText(text); }

    void show() override
    {
        window_.visible = true;
        // Counts each call, even when the window is already visible.
        ++window_.showings;
        form_.focusFirst();
    }

    bool takesFocus(std::size_t control) const override
    {
        const ControlRecord* record = controls_[control].get();
        // Outside controls do not take the focus in this backend, so Tab passes over them.
        return record && record->kind != ControlKind::Outside && record->visible && record->enabled;
    }

    void focus(std::size_t control, FocusMove) override
    {
        // All flags are cleared first, because focused() returns the first one it finds set.
        for (const auto& record : controls_)
            if (record)
                record->focused = false;
        // The control must have a record; the form asks takesFocus() first, which is false for a
        // null entry.
        ControlRecord& focused = *controls_[control];
        focused.focused = true;
        // A box reached by the keyboard has its text selected, ready to be typed over.
        if (focused.kind == ControlKind::TextBox)
            focused.box.selectAll();
    }

    std::optional<std::size_t> focused() const override
    {
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (controls_[i] && controls_[i]->focused)
                return i;
        return std::nullopt;
    }

    const WindowRecord& window() const { return window_; }
    // Null for an unknown name and also for a control without a place, which has no record.
    ControlRecord* control(std::u16string_view name) const
    {
        for (const auto& record : controls_)
            if (record && record->name == name)
                return record.get();
        return nullptr;
    }
    ControlRecord* focusedRecord() const
    {
        const std::optional<std::size_t> index = focused();
        return index ? controls_[*index].get() : nullptr;
    }
    Form& form() const { return form_; }

private:
    Form& form_;
    WindowRecord window_;
    std::vector<std::unique_ptr<ControlRecord>> controls_; // in stored order; null without place
    std::int32_t handle_ = nextHandle();
};

RecordFormBackend& records(const Form& form)
{
    // The cast holds because createFormBackend below makes this type and no other.
    return static_cast<RecordFormBackend&>(form.backend());
}

} // namespace

// The reference leads into the form's backend, so it must not outlive the form.
const WindowRecord& window(const Form& form)
{
    return records(form).window();
}

ControlRecord* control(const Form& form, std::u16string_view name)
{
    return records(form).control(name);
}

std::u16string focusedControl(const Form& form)
{
    const ControlRecord* record = records(form).focusedRecord();
    // Empty when no control has the focus.
    return record ? record->name : std::u16string();
}

bool click(Form& form, std::u16string_view button)
{
    const ControlRecord* record = control(form, button);
    if (!record || record->kind != ControlKind::PushButton || !record->visible || !record->enabled)
        return false;
    // The handler's outcome is not passed on: true means that the click was delivered, even if the
    // handler raised an error that was reported. The focus stays where it was.
    form.raise(record->name + u".Click");
    return true;
}

// Sets the focus directly, without asking takesFocus() and without selecting a box's text as the
// backend's own focus() does. An unknown name leaves the focus unchanged.
void focus(Form& form, std::u16string_view name)
{
    ControlRecord* record = control(form, name);
    if (!record)
        return;
    for (const ControlDesign& design : form.controls())
        if (ControlRecord* other = control(form, design.name))
            other->focused = false;
    record->focused = true;
}

bool type(Form& form, std::u16string_view text)
{
    ControlRecord* record = records(form).focusedRecord();
    // Text goes only to a focused text box; with a button focused, or nothing at all, it is
    // dropped and the result is false.
    if (!record || record->kind != ControlKind::TextBox)
        return false;
    record->box.type(text);
    return true;
}

void pressTab(Form& form, bool backward)
{
    // Takes the form's own path, so the tab order and wrapping apply, and a text box reached this
    // way has its text selected.
    form.moveFocus(!backward);
}

} // namespace platform::headless

namespace platform {

// The form calls this from its constructor, before its controls are built, so the backend only
// stores the reference here.
std::unique_ptr<FormBackend> createFormBackend(Form& form)
{
    return std::make_unique<headless::RecordFormBackend>(form);
}

} // namespace platform
