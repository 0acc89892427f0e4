#include "platform/text_box_keys.h"

#include "platform/text_box_model.h"

namespace platform {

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
        const bool onward = (press.key == TextBoxKey::Left) == context.rightToLeft;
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
