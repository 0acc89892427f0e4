// Reads the running calculator as a screen reader does, from a process of its own: through
// oleacc, from the window's client object down, and presses a button by its default action.
//
//   accessible_parts list         every part, depth first, one a line:
//                                 role<TAB>name<TAB>available|unavailable
//   accessible_parts press NAME   the default action of the one push button named NAME
//
// Output is UTF-8. The status is 1 when there is no calculator window or no such
// button, 2 on a wrong call.
#include "../../platform/win32/accessible_tree.h"
#include "utf8.h"

#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

VARIANT id(LONG child)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = child;
    return v;
}

const char* roleName(LONG role)
{
    switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON: return "push button";
    case ROLE_SYSTEM_STATICTEXT: return "static text";
    case ROLE_SYSTEM_TEXT: return "editable text";
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_DIALOG: return "dialog";
    default: return "other";
    }
}

struct Part {
    IAccessible* object; // its own, or its parent's for a simple part
    LONG child;
    LONG role = 0;
    LONG state = 0;
    std::wstring name;
};

Part read(IAccessible* object, LONG child)
{
    Part p{object, child};
    object->AddRef();
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(object->get_accRole(id(child), &v)) && V_VT(&v) == VT_I4)
        p.role = V_I4(&v);
    VariantInit(&v);
    if (SUCCEEDED(object->get_accState(id(child), &v)) && V_VT(&v) == VT_I4)
        p.state = V_I4(&v);
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(id(child), &name)) && name)
        p.name.assign(name, SysStringLen(name));
    SysFreeString(name);
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what != "list" && !(what == "press" && argc > 2)) {
        std::fprintf(stderr, "usage: accessible_parts list | press NAME\n");
        return 2;
    }
    HWND form = FindWindowW(L"ZahlawiyaForm", nullptr);
    if (!form)
        return 1;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* root = nullptr;
    if (FAILED(AccessibleObjectFromWindow(form, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&root)))) {
        std::fprintf(stderr, "the window gives no accessible object\n");
        return 1;
    }
    std::vector<Part> parts{read(root, CHILDID_SELF)};
    visitParts(root, [&](IAccessible* object, LONG child) { parts.push_back(read(object, child)); });
    root->Release();

    int status = 0;
    if (what == "list") {
        for (const Part& p : parts)
            std::printf("%s\t%s\t%s\n", roleName(p.role), utf8(p.name).c_str(),
                        p.state & STATE_SYSTEM_UNAVAILABLE ? "unavailable" : "available");
    } else {
        // The name as it was given: argv holds it in the ANSI code page, which has no Arabic.
        int count = 0;
        LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
        const std::wstring name = arguments && count > 2 ? arguments[2] : L"";
        LocalFree(arguments);
        const Part* button = nullptr;
        int matches = 0;
        for (const Part& p : parts)
            if (p.role == ROLE_SYSTEM_PUSHBUTTON && p.name == name) {
                button = &p;
                ++matches;
            }
        if (matches != 1) {
            std::fprintf(stderr, "%d push buttons named %s\n", matches, utf8(name).c_str());
            status = 1;
        } else if (const HRESULT done = button->object->accDoDefaultAction(id(button->child)); FAILED(done)) {
            std::fprintf(stderr, "%s refused its default action: 0x%08lX\n", utf8(name).c_str(),
                         static_cast<unsigned long>(done));
            status = 1;
        }
    }
    for (Part& p : parts)
        p.object->Release();
    return status;
}
