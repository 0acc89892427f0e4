// The platform's automation objects as COM's IDispatch, both ways, so that calls by
// dispatch identifier on Windows cross IDispatch::Invoke as any automation client's would.
// No registration and no type library: the objects are reached only through the form.
#pragma once

#include "platform/dispatch.h"

#include <windows.h>
#include <oaidl.h>

#include <memory>

namespace platform::win32 {

// A COM object (IUnknown, IDispatch) answering Invoke with the object's methods; the
// caller owns the one reference it is returned with. Arguments are coerced to VT_I4 as
// automation does (VT_EMPTY passes as empty); the object's refusals come back as
// DISP_E_MEMBERNOTFOUND, DISP_E_BADPARAMCOUNT or DISP_E_TYPEMISMATCH, its other errors as
// DISP_E_EXCEPTION with the message in the EXCEPINFO. Names are not known
// (GetIDsOfNames gives DISP_E_UNKNOWNNAME) and there is no type information.
IDispatch* comObjectFor(std::shared_ptr<Dispatch> object);

// A platform object that calls a COM object through Invoke (DISPATCH_METHOD, positional
// arguments) and turns its failures back into run-time errors of the matching code.
class ComDispatchClient final : public Dispatch {
public:
    explicit ComDispatchClient(IDispatch* object); // takes a reference of its own
    ~ComDispatchClient() override;
    ComDispatchClient(const ComDispatchClient&) = delete;
    ComDispatchClient& operator=(const ComDispatchClient&) = delete;

    InvokeResult invoke(std::int32_t dispid, const std::vector<Variant>& args) override;

private:
    IDispatch* object_;
};

// The object as the form hands it out: calls on it go through IDispatch::Invoke of its
// COM object. An object that already is such a client is returned as it is.
std::shared_ptr<Dispatch> throughComDispatch(std::shared_ptr<Dispatch> object);

} // namespace platform::win32
