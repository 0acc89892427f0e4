#include "skinctl/win32/window_menu.h"

namespace skinctl::win32 {
namespace {

void addItem(HMENU menu, WindowMenuChoice choice, const wchar_t* text, bool enabled = true)
{
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING | MIIM_STATE;
    // Right to left comes from the menu's mirrored layout (TPM_LAYOUTRTL), which puts
    // each item against the right edge, read from the right. (MFT_RIGHTORDER on the items
    // as well makes wine draw the menu as an empty sliver.)
    item.fType = MFT_STRING;
    item.fState = enabled ? MFS_ENABLED : MFS_DISABLED;
    item.wID = static_cast<UINT>(choice);
    item.dwTypeData = const_cast<wchar_t*>(text);
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
}

void addSeparator(HMENU menu)
{
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE;
    item.fType = MFT_SEPARATOR;
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &item);
}

} // namespace

WindowMenuChoice showWindowMenu(HWND owner, POINT at, bool minimized)
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return WindowMenuChoice::None;
    addItem(menu, WindowMenuChoice::Restore, L"استعادة", minimized);
    addItem(menu, WindowMenuChoice::Move, L"نقل");
    addItem(menu, WindowMenuChoice::Minimize, L"تصغير", !minimized);
    addSeparator(menu);
    addItem(menu, WindowMenuChoice::Close, L"إغلاق");
    // The menu closes when the user clicks elsewhere only if its owner is in front. Its
    // right edge at `at`, as a right-to-left menu opens from where it is asked for.
    SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_LEFTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LAYOUTRTL, at.x, at.y, 0, owner,
        nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case static_cast<UINT>(WindowMenuChoice::Restore): return WindowMenuChoice::Restore;
    case static_cast<UINT>(WindowMenuChoice::Move): return WindowMenuChoice::Move;
    case static_cast<UINT>(WindowMenuChoice::Minimize): return WindowMenuChoice::Minimize;
    case static_cast<UINT>(WindowMenuChoice::Close): return WindowMenuChoice::Close;
    default: return WindowMenuChoice::None;
    }
}

} // namespace skinctl::win32
