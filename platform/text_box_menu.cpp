/*
 * Holds the menu as a constant table and answers, for one action at a time, whether the model's
 * state, the clipboard flag and the read-only flag allow it. The table carries no enabled state,
 * so an answer holds only for the model as it is at the call.
 */
#include "platform/text_box_menu.h"

#include "platform/text_box_model.h"

namespace platform {

std::span<const TextBoxMenuItem> textBoxMenu()
{
    // Static storage keeps the array alive for the returned span.
    static constexpr TextBoxMenuItem items[] = {
        {TextBoxAction::Undo, u"تراجع", false},
        {TextBoxAction::Redo, u"إعادة", false},
        {TextBoxAction::Cut, u"قص", true},
        {TextBoxAction::Copy, u"نسخ", false},
        {TextBoxAction::Paste, u"لصق", false},
        {TextBoxAction::Delete, u"حذف", false},
        {TextBoxAction::SelectAll, u"تحديد الكل", true},
    };
    return items;
}

bool isEnabled(TextBoxAction action, const TextBoxModel& model, TextBoxMenuContext context)
{
    const bool editable = !context.readOnly;
    switch (action) {
    case TextBoxAction::Undo:
        return editable && model.canUndo();
    case TextBoxAction::Redo:
        return editable && model.canRedo();
    case TextBoxAction::Cut:
    case TextBoxAction::Delete:
        return editable && model.hasSelection();
    case TextBoxAction::Copy:
        return model.hasSelection();
    case TextBoxAction::Paste:
        return editable && context.clipboardHasText;
    case TextBoxAction::SelectAll:
        // allSelected() is false for an empty text, so the length test is what disables the item
        // there.
        return model.length() > 0 && !model.allSelected();
    }
    return false;
}

} // namespace platform
