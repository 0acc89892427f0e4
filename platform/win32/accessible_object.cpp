/*
 * Turns an AccessibleSource, which describes a window in plain values, into the IAccessible object
 * that a client gets in answer to WM_GETOBJECT. answerClientObject loads oleacc, readies the
 * thread's COM apartment, creates the object and hands it over marshalled. A client's question
 * then passes a check that the window still exists and a check of the child id; after that the
 * source answers for the object and its drawn parts, while a child with its own window is asked
 * through that window's client object. References obtained on the way are released here or passed
 * on to the client.
 */
#include "platform/win32/accessible_object.h"

#include "platform/win32/com_object.h"
#include "platform/win32/ole_automation.h"

#include <new>
#include <utility>

namespace platform::win32 {
namespace {

template <typename F>
F procedure(HMODULE module, const char* name)
{
    // The step through void* keeps compilers from warning about a cast between unrelated function
    // types.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// oleacc and ole32, from the system directory only, loaded on the first request and kept.
struct Oleacc {
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) objectFromWindow = nullptr;
    decltype(&CoInitializeEx) initializeCom = nullptr;
};

// Null when any of the three functions could not be had. The static is initialised once, so a
// failure is remembered for the run just as a success is.
const Oleacc* oleacc()
{
    static const Oleacc loaded = [] {
        Oleacc l;
        HMODULE module = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        HMODULE com = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module || !com)
            return l;
        l.lresultFromObject = procedure<decltype(l.lresultFromObject)>(module, "LresultFromObject");
        l.objectFromWindow = procedure<decltype(l.objectFromWindow)>(module, "AccessibleObjectFromWindow");
        l.initializeCom = procedure<decltype(l.initializeCom)>(com, "CoInitializeEx");
        // All or nothing: the return below tests a single pointer, so a partly filled table has to
        // be emptied here or a caller could call through a null one.
        if (!l.lresultFromObject || !l.objectFromWindow || !l.initializeCom)
            l = Oleacc{};
        return l;
    }();
    return loaded.lresultFromObject ? &loaded : nullptr;
}

// The object is handed out marshalled, which needs an apartment on the window's thread.
// The program sets none up at start; the first request does, and it stays for the run.
bool apartmentReady(const Oleacc& l)
{
    // An apartment belongs to a thread, hence thread_local: each thread that asks initialises COM
    // once and remembers the outcome. S_FALSE, for a thread already in such an apartment, counts
    // as success too.
    thread_local const bool ready = [&] {
        const HRESULT status = l.initializeCom(nullptr, COINIT_APARTMENTTHREADED);
        return SUCCEEDED(status) || status == RPC_E_CHANGED_MODE; // one the thread already had
    }();
    return ready;
}

VARIANT integerVariant(LONG value)
{
    VARIANT v;
    automation::init(v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return v;
}

// An empty text gives S_FALSE and a null string, which tells the client that the property is
// absent rather than that the call failed. On S_OK the string is the client's to free.
HRESULT giveText(const std::u16string& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = automation::allocString(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The right and bottom edges lie outside, as usual for a RECT: with left 10 and right 20, x = 19
// is inside and x = 20 is not. Two parts that share an edge therefore never both claim a point.
bool contains(const RECT& r, LONG x, LONG y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Most methods check their out pointers, clear them, and then work inside guarded, directly or
// through ask, known, text or integer. Clearing comes first so that a client finds no stale value
// when the call fails.
class AccessibleObject final : public ComObject<IAccessible> {
public:
    AccessibleObject(HWND window, std::shared_ptr<AccessibleSource> source)
        : window_(window), source_(std::move(source))
    {
    }

    // IDispatch: clients call IAccessible's methods directly; there is no type library.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        return guarded([&] {
            // The client object's parent is the window object of the same window.
            const Oleacc* l = oleacc();
            // A parent that cannot be had is reported as S_FALSE, meaning none, and not as an
            // error.
            if (!l || FAILED(l->objectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                 reinterpret_cast<void**>(parent))))
                return S_FALSE;
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return guarded([&] {
            *count = source_->childCount();
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        return guarded([&] {
            int id = 0;
            // The object is not a child of itself, so id 0 is refused here although childIdOf
            // accepts it.
            if (const HRESULT status = childIdOf(child, id); FAILED(status) || id == CHILDID_SELF)
                return E_INVALIDARG;
            HWND own = source_->childWindow(id);
            if (!own)
                return S_FALSE; // a simple part: the client asks this object about it
            IAccessible* accessible = windowObject(own);
            if (!accessible)
                return E_FAIL;
            // QueryInterface adds the reference the client receives; the one from windowObject is
            // then given back, whether or not the query succeeded.
            const HRESULT status = accessible->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object));
            accessible->Release();
            return status;
        });
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // The member pointer picks the field for the object and its drawn parts; the method
        // pointer names the same question for a child window's object. The getters below follow
        // this pattern.
        return text(child, name, &AccessibleElement::name, &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return text(child, value, &AccessibleElement::value, &IAccessible::get_accValue);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return text(child, description, &AccessibleElement::description, &IAccessible::get_accDescription);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return text(child, action, &AccessibleElement::defaultAction, &IAccessible::get_accDefaultAction);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return text(child, shortcut, &AccessibleElement::keyboardShortcut, &IAccessible::get_accKeyboardShortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        if (!help)
            return E_POINTER;
        *help = nullptr;
        // There is no help text for anything, but the id is still checked, so an unknown child
        // gets E_INVALIDARG and not S_FALSE.
        return known(child, S_FALSE);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        if (!file || !topic)
            return E_POINTER;
        *file = nullptr;
        *topic = 0;
        return known(child, S_FALSE);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return integer(child, role, &AccessibleElement::role, &IAccessible::get_accRole);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return integer(child, state, &AccessibleElement::state, &IAccessible::get_accState);
    }

    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_POINTER;
        automation::init(*focus);
        return guarded([&] {
            HWND focused = GetFocus();
            // A drawn part has no window, so while it is focused the system focus is on this
            // window. The object names itself only if no part claims the focus; otherwise the loop
            // below finds that part.
            if (focused && focused == window_ && !anyPartHas(STATE_SYSTEM_FOCUSED)) {
                *focus = integerVariant(CHILDID_SELF);
                return S_OK;
            }
            for (int id = 1; id <= source_->childCount(); ++id) {
                HWND own = source_->childWindow(id);
                // IsChild also matches deeper descendants, so a focused window nested inside a
                // child counts as that child's. A drawn part is judged by its own state flag.
                const bool here = own ? focused && (focused == own || IsChild(own, focused))
                                      : (source_->element(id).state & STATE_SYSTEM_FOCUSED) != 0;
                if (here)
                    return giveChild(id, own, *focus);
            }
            return S_FALSE; // the focus is elsewhere
        });
    }

    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!selection)
            return E_POINTER;
        automation::init(*selection);
        return DISP_E_MEMBERNOTFOUND; // nothing here is selected as items are in a list
    }

    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        // A child window receives the flags unchanged through its own object; the limits below
        // hold just for this object and its drawn parts.
        return ask(
            child,
            [&](int id) {
                // Only the focus can be taken, and parts drawn by the window take none of their own.
                if (flags != SELFLAG_TAKEFOCUS || id != CHILDID_SELF
                    || !(source_->element(0).state & STATE_SYSTEM_FOCUSABLE))
                    return DISP_E_MEMBERNOTFOUND;
                SetFocus(window_);
                return S_OK;
            },
            [&](IAccessible* object, VARIANT self) { return object->accSelect(flags, self); });
    }

    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        *left = *top = *width = *height = 0;
        return ask(
            child,
            [&](int id) {
                // The source gives edges and the client wants a size: left 100 and right 180
                // become left 100 and width 80.
                const RECT r = source_->element(id).location;
                *left = r.left;
                *top = r.top;
                *width = r.right - r.left;
                *height = r.bottom - r.top;
                return S_OK;
            },
            [&](IAccessible* object, VARIANT self) { return object->accLocation(left, top, width, height, self); });
    }

    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        if (!end)
            return E_POINTER;
        automation::init(*end);
        return guarded([&] {
            int id = 0;
            if (const HRESULT status = childIdOf(start, id); FAILED(status))
                return status;
            const int count = source_->childCount();
            int to = 0;
            switch (direction) {
            case NAVDIR_FIRSTCHILD:
            case NAVDIR_LASTCHILD:
                if (id != CHILDID_SELF)
                    return E_INVALIDARG;
                // Without children count is 0, so the last child comes out as 0 and the range
                // check below turns it into S_FALSE.
                to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
                break;
            case NAVDIR_NEXT:
            case NAVDIR_PREVIOUS:
                if (id == CHILDID_SELF)
                    return S_FALSE; // the object's siblings are its parent's to tell
                to = direction == NAVDIR_NEXT ? id + 1 : id - 1;
                break;
            default:
                return DISP_E_MEMBERNOTFOUND; // no spatial navigation
            }
            // Stepping past either end finds nothing. With 3 children, next from 3 gives 4 and
            // previous from 1 gives 0; without the lower bound that 0 would be taken for the
            // object itself.
            if (to < 1 || to > count)
                return S_FALSE;
            return giveChild(to, source_->childWindow(to), *end);
        });
    }

    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        if (!child)
            return E_POINTER;
        automation::init(*child);
        return guarded([&] {
            // Children are tried before the object, since they normally lie within its area and it
            // would otherwise hide them. Where two overlap, the lower id wins.
            for (int id = 1; id <= source_->childCount(); ++id) {
                HWND own = source_->childWindow(id);
                RECT place{};
                if (own) {
                    // A hidden window still has a rectangle, so without this test it would catch
                    // points meant for what is visible there.
                    if (!IsWindowVisible(own))
                        continue;
                    GetWindowRect(own, &place);
                } else {
                    place = source_->element(id).location;
                }
                if (contains(place, x, y))
                    return giveChild(id, own, *child);
            }
            if (!contains(source_->element(0).location, x, y))
                return S_FALSE;
            *child = integerVariant(CHILDID_SELF);
            return S_OK;
        });
    }

    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return ask(
            child,
            [&](int id) {
                // An empty action text means that the element has no action, so the source is not
                // asked to carry one out.
                if (source_->element(id).defaultAction.empty())
                    return DISP_E_MEMBERNOTFOUND;
                return source_->doDefaultAction(id) ? S_OK : DISP_E_MEMBERNOTFOUND;
            },
            [&](IAccessible* object, VARIANT self) { return object->accDoDefaultAction(self); });
    }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        // Whether a value is accepted is the source's decision; a refusal is reported as if the
        // element had no such property.
        return ask(
            child,
            [&](int id) { return source_->setValue(id, automation::textOf(value)) ? S_OK : DISP_E_MEMBERNOTFOUND; },
            [&](IAccessible* object, VARIANT self) { return object->put_accValue(self, value); });
    }

private:
    // No C++ exception crosses a COM call, and nothing reaches the owner once the window
    // has gone.
    template <typename Body>
    HRESULT guarded(Body&& body) const
    {
        // This test must come before the body runs, because the source may read state that goes
        // away with the window.
        if (!IsWindow(window_))
            return RPC_E_DISCONNECTED;
        try {
            return body();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL;
        }
    }

    // Accepts only a VT_I4 from 0 to childCount(): with 3 children 0 to 3 pass, while -1 and 4 are
    // refused. On failure id is left unchanged. It calls the source, so it belongs inside guarded,
    // where its callers have it.
    HRESULT childIdOf(const VARIANT& child, int& id) const
    {
        if (V_VT(&child) != VT_I4)
            return E_INVALIDARG;
        const LONG value = V_I4(&child);
        if (value < 0 || value > source_->childCount())
            return E_INVALIDARG;
        id = static_cast<int>(value);
        return S_OK;
    }

    // Answers for the object or a part with `own(id)`; a child window's own object
    // answers for it, through `forward(object, CHILDID_SELF)`.
    template <typename Own, typename Forward>
    HRESULT ask(const VARIANT& child, Own&& own, Forward&& forward) const
    {
        return guarded([&]() -> HRESULT {
            int id = 0;
            if (const HRESULT status = childIdOf(child, id); FAILED(status))
                return status;
            HWND window = id == CHILDID_SELF ? nullptr : source_->childWindow(id);
            if (!window)
                return own(id);
            IAccessible* object = windowObject(window);
            if (!object)
                return E_FAIL;
            // The child is itself in its own object, so the id changes on the way: child 3 here is
            // asked as CHILDID_SELF there.
            const HRESULT status = forward(object, integerVariant(CHILDID_SELF));
            object->Release();
            return status;
        });
    }

    // Gives a fixed answer for properties that nothing here has, once the window and the child id
    // have proved valid.
    HRESULT known(const VARIANT& child, HRESULT answer) const
    {
        return guarded([&] {
            int id = 0;
            const HRESULT status = childIdOf(child, id);
            return FAILED(status) ? status : answer;
        });
    }

    // Shared by the text getters. The out pointer is cleared before ask, so every early failure
    // leaves a null string.
    HRESULT text(const VARIANT& child, BSTR* out, std::u16string AccessibleElement::*field,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*forward)(VARIANT, BSTR*)) const
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return ask(
            child, [&](int id) { return giveText(source_->element(id).*field, out); },
            [&](IAccessible* object, VARIANT self) { return (object->*forward)(self, out); });
    }

    // The counterpart of text for role and state. The value travels as VT_I4, and the variant is
    // made empty first so that a failure leaves it valid for the client to clear.
    HRESULT integer(const VARIANT& child, VARIANT* out, LONG AccessibleElement::*field,
                    HRESULT (STDMETHODCALLTYPE IAccessible::*forward)(VARIANT, VARIANT*)) const
    {
        if (!out)
            return E_POINTER;
        automation::init(*out);
        return ask(
            child,
            [&](int id) {
                *out = integerVariant(source_->element(id).*field);
                return S_OK;
            },
            [&](IAccessible* object, VARIANT self) { return (object->*forward)(self, out); });
    }

    // Child windows are passed over, as their state is not the source's to tell; get_accFocus
    // compares their handles instead.
    bool anyPartHas(LONG state) const
    {
        for (int id = 1; id <= source_->childCount(); ++id)
            if (!source_->childWindow(id) && (source_->element(id).state & state))
                return true;
        return false;
    }

    // A child as accNavigate, accHitTest and get_accFocus give it: a part by its id, a
    // child window by its object.
    static HRESULT giveChild(int id, HWND window, VARIANT& out)
    {
        if (!window) {
            out = integerVariant(id);
            return S_OK;
        }
        IAccessible* object = windowObject(window);
        if (!object)
            return E_FAIL;
        IDispatch* dispatch = nullptr;
        const HRESULT status = object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
        object->Release();
        if (FAILED(status))
            return status;
        // The reference from QueryInterface moves into the variant, and clearing the variant
        // releases it. The type is set only after success, so a failure leaves the variant as the
        // caller initialised it.
        V_VT(&out) = VT_DISPATCH;
        V_DISPATCH(&out) = dispatch;
        return S_OK;
    }

    // A child window's client object, which says what the window shows (its role, name
    // and parts); its window object says only that it is a window, and under wine not
    // even that.
    static IAccessible* windowObject(HWND window)
    {
        // The caller must release the result. Null stands both for oleacc not being available and
        // for a window that gave no object, and callers that need the object report E_FAIL.
        const Oleacc* l = oleacc();
        IAccessible* object = nullptr;
        if (!l || FAILED(l->objectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object))))
            return nullptr;
        return object;
    }

    // The handle is only borrowed and may outlive its window, which is why guarded tests it. The
    // source is shared, so it stays alive as long as a client holds this object.
    HWND window_;
    std::shared_ptr<AccessibleSource> source_;
};

} // namespace

// Can throw std::bad_alloc, which the caller has to catch before it reaches a window procedure.
IAccessible* createAccessibleObject(HWND window, std::shared_ptr<AccessibleSource> source)
{
    return new AccessibleObject(window, std::move(source));
}

// Narrowing to 32 bits makes the comparison independent of the upper half: OBJID_CLIENT is
// 0xFFFFFFFC, or -4, and matches whether or not the sign was extended.
bool asksForClientObject(LPARAM objectId)
{
    // The id travels as a 32-bit value in a sign-extended LPARAM.
    return static_cast<LONG>(objectId) == OBJID_CLIENT;
}

LRESULT answerClientObject(HWND window, WPARAM wParam, std::shared_ptr<AccessibleSource> source)
{
    const Oleacc* l = oleacc();
    // The apartment has to be ready before LresultFromObject is called, so both conditions are
    // settled before an object is created.
    if (!l || !apartmentReady(*l))
        return 0;
    IAccessible* object = nullptr;
    try {
        object = createAccessibleObject(window, std::move(source));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // LresultFromObject takes a reference of its own for the client to collect.
    const LRESULT result = l->lresultFromObject(IID_IAccessible, wParam, object);
    // Gives up the creating reference. The client's own keeps the object alive; if the call failed
    // and took none, this frees the object.
    object->Release();
    // LresultFromObject reports an error as a negative HRESULT, which must not go out as an answer
    // to the message, so it becomes 0.
    return result > 0 ? result : 0;
}

bool accessibilityLoaded()
{
    // GetModuleHandleW only looks the module up; it neither loads it nor adds a reference, so
    // asking does not change the answer.
    return GetModuleHandleW(L"oleacc.dll") != nullptr;
}

} // namespace platform::win32
