#include "platform/win32/text_box_accessible.h"

#include "platform/win32/ole_automation.h"
#include "platform/win32/text_box_window.h"
#include "platform/win32/windows_text.h"

#include <new>
#include <string>

namespace platform::win32 {
namespace {

bool isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT stringOut(const std::u16string& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = automation::allocString(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// oleacc is loaded when a screen reader first asks, not at every start.
template <typename Function>
Function fromOleacc(const char* name)
{
    static HMODULE library = LoadLibraryW(L"oleacc.dll");
    return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

// Where the box sits, its parent and its neighbours are what the system's own object for
// the window knows; the role, name, value and state are the box's.
class TextBoxAccessible final : public IAccessible {
public:
    TextBoxAccessible(HWND box, IAccessible* standard) : box_(box), standard_(standard) {}
    ~TextBoxAccessible() { standard_->Release(); }
    TextBoxAccessible(const TextBoxAccessible&) = delete;
    TextBoxAccessible& operator=(const TextBoxAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return count ? S_OK : E_POINTER;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: the box's own.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        if (!alive())
            return CO_E_OBJNOTCONNECTED;
        return stringOut(textBoxName(box_), name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        const TextBoxModel* model = textBoxModel(box_);
        if (!model)
            return CO_E_OBJNOTCONNECTED;
        return stringOut(model->text(), value);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        if (!alive())
            return CO_E_OBJNOTCONNECTED;
        if (GetWindowLongW(box_, GWL_STYLE) & ES_READONLY)
            return E_ACCESSDENIED;
        setTextBoxText(box_, automation::textOf(value));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        if (!role)
            return E_POINTER;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_TEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        if (!state)
            return E_POINTER;
        if (!alive())
            return CO_E_OBJNOTCONNECTED;
        LONG flags = STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == box_)
            flags |= STATE_SYSTEM_FOCUSED;
        if (GetWindowLongW(box_, GWL_STYLE) & ES_READONLY)
            flags |= STATE_SYSTEM_READONLY;
        if (!IsWindowVisible(box_))
            flags |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(box_))
            flags |= STATE_SYSTEM_UNAVAILABLE;
        state->vt = VT_I4;
        state->lVal = flags;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return none(child, text); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override { return none(child, text); }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* text) override { return none(child, text); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* text) override { return none(child, text); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_POINTER;
        focus->vt = VT_EMPTY;
        if (GetFocus() == box_) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
        }
        return focus->vt == VT_EMPTY ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        if (flags & SELFLAG_TAKEFOCUS)
            SetFocus(box_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }

    // IAccessible: the window's place among the others.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override
    {
        if (child)
            *child = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (selection)
            selection->vt = VT_EMPTY;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return standard_->accHitTest(x, y, child);
    }

private:
    bool alive() const { return textBoxModel(box_) != nullptr; }
    HRESULT none(VARIANT child, BSTR* text) const
    {
        if (!isSelf(child))
            return E_INVALIDARG;
        if (text)
            *text = nullptr;
        return S_FALSE;
    }

    HWND box_;
    IAccessible* standard_;
    LONG references_ = 1;
};

} // namespace

IAccessible* createTextBoxAccessible(HWND box)
{
    using Create = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    const auto create = fromOleacc<Create>("CreateStdAccessibleObject");
    IAccessible* standard = nullptr;
    if (!create || FAILED(create(box, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard)))
        || !standard)
        return nullptr;
    IAccessible* object = new (std::nothrow) TextBoxAccessible(box, standard);
    if (!object)
        standard->Release();
    return object;
}

LRESULT accessibleResult(IAccessible* object, WPARAM wParam)
{
    using Result = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    const auto result = fromOleacc<Result>("LresultFromObject");
    return result && object ? result(IID_IAccessible, wParam, object) : 0;
}

void releaseAccessible(IAccessible* object)
{
    if (object)
        object->Release();
}

} // namespace platform::win32
