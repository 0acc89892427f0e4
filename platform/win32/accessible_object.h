// What a window shows assistive technology (screen readers, magnifiers, test drivers):
// its client object as IAccessible, answered from WM_GETOBJECT, over a description the
// window's owner gives. Parts without a window of their own (buttons drawn by the window)
// are the object's simple children, ids 1..n; a child window answers for itself.
//
// oleacc and COM are not part of the start: both are loaded, and the thread's apartment
// set up, on the first request for an object.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <memory>
#include <string>
#include <string_view>

namespace platform::win32 {

// What one part says of itself. Empty texts are not there.
struct AccessibleElement {
    LONG role = ROLE_SYSTEM_CLIENT; // ROLE_SYSTEM_*
    std::u16string name;
    std::u16string value; // an editable box's text, say
    std::u16string description;
    LONG state = 0; // STATE_SYSTEM_* flags
    RECT location{}; // screen pixels
    std::u16string defaultAction; // what accDoDefaultAction does, in the user's words
    std::u16string keyboardShortcut;
};

// The window owner's description, asked on the window's thread each time a client asks,
// so that what a client reads is always the present state.
class AccessibleSource {
public:
    virtual ~AccessibleSource() = default;

    // The object itself (child 0) or one of its children (1..childCount()).
    virtual AccessibleElement element(int child) const = 0;
    virtual int childCount() const { return 0; }
    // A child that is a window of its own, whose client object answers for it; null for a
    // part.
    virtual HWND childWindow(int /*child*/) const { return nullptr; }
    // Carries out the element's default action, without waiting for what it opens (a
    // menu, a message box); false when it has none.
    virtual bool doDefaultAction(int /*child*/) { return false; }
    // A new value from assistive technology (an editable box's text); false when refused.
    virtual bool setValue(int /*child*/, std::u16string_view /*value*/) { return false; }
};

// The object over `source` for `window`, with one reference for the caller. Once the
// window is destroyed it answers every call with RPC_E_DISCONNECTED, so a client that
// kept it never reaches the window's owner.
IAccessible* createAccessibleObject(HWND window, std::shared_ptr<AccessibleSource> source);

// Whether a WM_GETOBJECT asks for the window's client object: the one request that is
// ours to answer; the others go on to DefWindowProc.
bool asksForClientObject(LPARAM objectId);

// The answer to that WM_GETOBJECT: the object over `source`, through LresultFromObject.
// 0 (the system's own object then stands in) where oleacc or COM cannot be had.
LRESULT answerClientObject(HWND window, WPARAM wParam, std::shared_ptr<AccessibleSource> source);

// Whether the first request has loaded oleacc into the process, for the test that
// nothing before it does.
bool accessibilityLoaded();

} // namespace platform::win32
