#include "platform/text_box_keys.h"

#include "platform/text_box_model.h"
#include "platform/text_segments.h"

namespace platform {
namespace {

// The cluster boundary next to the cursor on the screen; nothing where the layout cannot tell.
std::optional<std::size_t> visualStep(const TextBoxModel& model, const TextBoxLayout& layout, bool toTheLeft)
{
    std::size_t at = model.cursor();
    // Each stop is met once on the way across the line: this ends at its end at the latest.
    for (std::size_t steps = 0; steps <= model.length(); ++steps) {
        const std::optional<std::size_t> next = layout.visualNeighbour(at, toTheLeft);
        if (!next)
            return steps == 0 ? std::nullopt : std::optional(model.cursor());
        if (*next == at)
            break;
        at = *next;
        if (isGraphemeBoundary(model.text(), at))
            return at;
    }
    return model.cursor(); // at that end of the line already
}

// Whether `a` stands left of `b` on the screen; nothing where the layout cannot tell.
std::optional<bool> standsLeftOf(const TextBoxModel& model, const TextBoxLayout& layout, std::size_t a,
                                 std::size_t b)
{
    std::size_t at = a;
    for (std::size_t steps = 0; steps <= model.length(); ++steps) {
        const std::optional<std::size_t> next = layout.visualNeighbour(at, true);
        if (!next)
            return std::nullopt;
        if (*next == b)
            return false;
        if (*next == at)
            return true;
        at = *next;
    }
    return true;
}

// Left or Right across the screen: an un-shifted arrow collapses a selection to its end on
// that side, as it shows, rather than moving from the cursor.
bool moveVisually(TextBoxModel& model, const TextBoxLayout& layout, bool toTheLeft, bool extend)
{
    if (model.hasSelection() && !extend) {
        const std::size_t start = model.selectionStart();
        const std::size_t end = model.selectionEnd();
        const std::optional<bool> startIsLeft = standsLeftOf(model, layout, start, end);
        if (!startIsLeft)
            return false;
        model.moveTo(*startIsLeft == toTheLeft ? start : end, false);
        return true;
    }
    const std::optional<std::size_t> to = visualStep(model, layout, toTheLeft);
    if (!to)
        return false;
    model.moveTo(*to, extend);
    return true;
}

} // namespace

void perform(TextBoxAction action, TextBoxModel& model, TextBoxClipboard& clipboard)
{
    switch (action) {
    case TextBoxAction::Undo:
        model.undo();
        break;
    case TextBoxAction::Redo:
        model.redo();
        break;
    case TextBoxAction::Cut:
        if (model.hasSelection())
            clipboard.setText(model.cut());
        break;
    case TextBoxAction::Copy:
        if (model.hasSelection())
            clipboard.setText(model.copy());
        break;
    case TextBoxAction::Paste:
        model.paste(clipboard.text());
        break;
    case TextBoxAction::Delete:
        model.deleteSelection();
        break;
    case TextBoxAction::SelectAll:
        model.selectAll();
        break;
    }
}

bool pressKey(TextBoxModel& model, TextBoxKeyPress press, TextBoxClipboard& clipboard, TextBoxKeyContext context)
{
    using Move = TextBoxModel::Move;
    const bool edits = !context.readOnly;
    const bool plain = !press.control && !press.alt;
    const bool control = press.control && !press.alt;
    const auto act = [&](TextBoxAction action, bool allowed) {
        if (allowed)
            perform(action, model, clipboard);
        return true;
    };
    switch (press.key) {
    case TextBoxKey::Left:
    case TextBoxKey::Right: {
        if (press.alt)
            return false;
        const bool toTheLeft = press.key == TextBoxKey::Left;
        // Words move in reading order, in the paragraph's direction: a word on or back.
        if (!press.control && context.layout && moveVisually(model, *context.layout, toTheLeft, press.shift))
            return true;
        const bool onward = toTheLeft == context.rightToLeft;
        if (press.control)
            model.move(onward ? Move::NextWord : Move::PreviousWord, press.shift);
        else
            model.move(onward ? Move::NextGrapheme : Move::PreviousGrapheme, press.shift);
        return true;
    }
    case TextBoxKey::Home:
    case TextBoxKey::End:
        if (press.alt)
            return false;
        model.move(press.key == TextBoxKey::Home ? Move::Start : Move::End, press.shift);
        return true;
    case TextBoxKey::Backspace:
        if (press.alt && !press.control && !press.shift)
            return act(TextBoxAction::Undo, edits); // the old shortcut of undo
        if (press.alt || !edits)
            return !press.alt;
        press.control ? model.deleteWordBackward() : model.deleteBackward();
        return true;
    case TextBoxKey::Delete:
        if (press.alt)
            return false;
        if (press.shift && !press.control)
            return act(TextBoxAction::Cut, edits);
        if (edits)
            press.control ? model.deleteWordForward() : model.deleteForward();
        return true;
    case TextBoxKey::Insert:
        if (control && !press.shift)
            return act(TextBoxAction::Copy, true);
        if (plain && press.shift)
            return act(TextBoxAction::Paste, edits);
        return false;
    case TextBoxKey::A:
        return control && !press.shift && act(TextBoxAction::SelectAll, true);
    case TextBoxKey::C:
        return control && !press.shift && act(TextBoxAction::Copy, true);
    case TextBoxKey::V:
        return control && !press.shift && act(TextBoxAction::Paste, edits);
    case TextBoxKey::X:
        return control && !press.shift && act(TextBoxAction::Cut, edits);
    case TextBoxKey::Y:
        return control && !press.shift && act(TextBoxAction::Redo, edits);
    case TextBoxKey::Z:
        return control && act(press.shift ? TextBoxAction::Redo : TextBoxAction::Undo, edits);
    }
    return false;
}

bool answersKey(TextBoxKeyPress press)
{
    // Which keys are answered depends on nothing but the key: asked of an empty box.
    struct NoClipboard : TextBoxClipboard {
        std::u16string text() const override { return {}; }
        void setText(std::u16string_view) override {}
    } clipboard;
    TextBoxModel empty;
    return pressKey(empty, press, clipboard, {});
}

} // namespace platform
