/*
 * Carries calls by dispatch identifier across IDispatch::Invoke and back. A call on the client
 * packs its arguments into a DISPPARAMS; Invoke on the other side unpacks them, coerces them to
 * 32-bit integers and calls the platform object, and the outcome returns the same way. An error
 * crosses as an HRESULT with an EXCEPINFO, whose scode and description let the client rebuild the
 * error's code and message. Values cross either as empty or as VT_I4.
 */
#include "platform/win32/com_dispatch.h"

#include "platform/utf8.h"
#include "platform/win32/com_object.h"
#include "platform/win32/ole_automation.h"

#include <cstdio>
#include <new>
#include <string>

namespace platform::win32 {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

// The errors without an automation code of their own travel in EXCEPINFO's scode as
// interface-specific codes from 0x0200, the first that COM leaves to interfaces.
constexpr HRESULT errorScode(ErrorCode code)
{
    // The code with value 3, for example, travels as 0x80040203.
    return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0200 + static_cast<int>(code));
}

// Reverses errorScode by trying each value from 0 to ObjectFailed, so ObjectFailed has to keep the
// greatest value: a code above it would come back as ObjectFailed, as does an scode that matches
// none.
ErrorCode codeOfScode(HRESULT scode)
{
    for (int code = 0; code <= static_cast<int>(ErrorCode::ObjectFailed); ++code)
        if (errorScode(static_cast<ErrorCode>(code)) == scode)
            return static_cast<ErrorCode>(code);
    return ErrorCode::ObjectFailed;
}

std::u16string hex(HRESULT value)
{
    // Room for "0x", eight digits and the terminating zero: E_FAIL gives 0x80004005.
    char digits[11];
    std::snprintf(digits, sizeof digits, "0x%08lX", static_cast<unsigned long>(value));
    return fromUtf8(digits);
}

// Shares ownership of the platform object, which therefore lives at least until the last Release
// of this one.
class AutomationObject final : public ComObject<IDispatch> {
public:
    explicit AutomationObject(std::shared_ptr<Dispatch> object) : object_(std::move(object)) {}

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override
    {
        for (UINT i = 0; ids && i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override
    {
        // COM reserves this parameter, and callers must pass IID_NULL.
        if (!IsEqualIID(riid, IID_NULL))
            return DISP_E_UNKNOWNINTERFACE;
        if (!(flags & DISPATCH_METHOD))
            return DISP_E_MEMBERNOTFOUND; // methods only: no properties to get or put
        const UINT count = params ? params->cArgs : 0;
        if (params && params->cNamedArgs > 0)
            return DISP_E_NONAMEDARGS;
        if (count > 0 && !params->rgvarg)
            return E_INVALIDARG;
        try {
            // COM passes the arguments last first.
            std::vector<Variant> args;
            args.reserve(count);
            for (UINT i = 0; i < count; ++i) {
                // With three arguments, i = 0 reads rgvarg[2], the first argument of the call.
                VARIANTARG& given = params->rgvarg[count - 1 - i];
                // Tested before the conversion, so that an empty argument reaches the object as
                // empty and not as a number.
                if (V_VT(&given) == VT_EMPTY) {
                    args.emplace_back();
                    continue;
                }
                LONG number = 0;
                if (FAILED(automation::toI4(given, number))) {
                    // The index is the one in rgvarg, not the place in the call: a bad first
                    // argument of three is reported as 2.
                    if (argumentError)
                        *argumentError = count - 1 - i;
                    return DISP_E_TYPEMISMATCH;
                }
                args.push_back(Variant::fromInt32(number));
            }
            // The object may return a RuntimeError or throw one; both end in refusal and look the
            // same to the caller.
            InvokeResult answer = object_->invoke(static_cast<std::int32_t>(dispid), args);
            if (auto* error = std::get_if<RuntimeError>(&answer))
                return refusal(*error, exception);
            const Variant& value = std::get<Variant>(answer);
            // A caller that wants no result passes null. Otherwise the result is initialised
            // first, so a value that is not I4 arrives as VT_EMPTY.
            if (result) {
                automation::init(*result);
                if (value.type() == VariantType::I4) {
                    V_VT(result) = VT_I4;
                    V_I4(result) = value.toInt32();
                }
            }
            return S_OK;
        } catch (const RuntimeError& error) {
            return refusal(error, exception);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (const std::exception& error) {
            // No C++ exception may cross a COM call.
            return failure(E_FAIL, fromUtf8(error.what()), exception);
        }
    }

private:
    // Three codes have an HRESULT of automation's own and are returned as that; the others become
    // DISP_E_EXCEPTION and are told apart by their scode alone.
    static HRESULT refusal(const RuntimeError& error, EXCEPINFO* exception)
    {
        HRESULT code = DISP_E_EXCEPTION;
        switch (error.code()) {
        case ErrorCode::MemberNotFound:
            code = DISP_E_MEMBERNOTFOUND;
            break;
        case ErrorCode::WrongArgumentCount:
            code = DISP_E_BADPARAMCOUNT;
            break;
        case ErrorCode::TypeMismatch:
            code = DISP_E_TYPEMISMATCH;
            break;
        default:
            return failure(errorScode(error.code()), error.message(), exception);
        }
        // The refusal's own words as well, for a caller that reads them (ours does).
        fill(exception, errorScode(error.code()), error.message());
        return code;
    }

    static HRESULT failure(HRESULT scode, const std::u16string& message, EXCEPINFO* exception)
    {
        fill(exception, scode, message);
        return DISP_E_EXCEPTION;
    }

    // Overwrites the structure without freeing what it held. The description allocated here passes
    // to the caller, who frees it.
    static void fill(EXCEPINFO* exception, HRESULT scode, const std::u16string& message)
    {
        if (!exception)
            return;
        *exception = EXCEPINFO{};
        exception->scode = scode;
        exception->bstrDescription = automation::allocString(message);
    }

    std::shared_ptr<Dispatch> object_;
};

// Frees the strings the called object left to us, then resets the structure so that it keeps no
// pointer to a freed string.
void clear(EXCEPINFO& exception)
{
    automation::freeString(exception.bstrSource);
    automation::freeString(exception.bstrDescription);
    automation::freeString(exception.bstrHelpFile);
    exception = EXCEPINFO{};
}

} // namespace

IDispatch* comObjectFor(std::shared_ptr<Dispatch> object)
{
    return new AutomationObject(std::move(object));
}

ComDispatchClient::ComDispatchClient(IDispatch* object) : object_(object)
{
    if (object_)
        object_->AddRef();
}

ComDispatchClient::~ComDispatchClient()
{
    if (object_)
        object_->Release();
}

InvokeResult ComDispatchClient::invoke(std::int32_t dispid, const std::vector<Variant>& args)
{
    if (!object_)
        return RuntimeError(ErrorCode::ObjectFailed, u"The object is gone");
    // These hold integers or nothing, so they need no clearing after the call; the vector has to
    // outlive Invoke, because params points into it.
    std::vector<VARIANTARG> given(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        VARIANTARG& argument = given[args.size() - 1 - i]; // last first, as COM passes them
        automation::init(argument);
        if (args[i].type() == VariantType::I4) {
            V_VT(&argument) = VT_I4;
            V_I4(&argument) = args[i].toInt32();
        }
    }
    DISPPARAMS params{given.data(), nullptr, static_cast<UINT>(given.size()), 0};
    VARIANT result;
    automation::init(result);
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT status = object_->Invoke(static_cast<DISPID>(dispid), IID_NULL, LOCALE_USER_DEFAULT,
                                           DISPATCH_METHOD, &params, &result, &exception, &argumentError);
    if (SUCCEEDED(status)) {
        Variant value;
        LONG number = 0;
        // An empty result, or one that does not convert to an integer, gives an empty Variant and
        // not an error.
        if (V_VT(&result) != VT_EMPTY && SUCCEEDED(automation::toI4(result, number)))
            value = Variant::fromInt32(number);
        automation::clear(result);
        clear(exception);
        return value;
    }
    automation::clear(result);
    // A server may put off filling the structure until asked, so this has to run before the
    // description and scode are read.
    if (status == DISP_E_EXCEPTION && exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    // Message and scode are copied out before clear frees the one and zeroes the other.
    std::u16string message = automation::textOf(exception.bstrDescription);
    const HRESULT scode = exception.scode;
    clear(exception);

    // The object's own message wins; the fallback serves when it sent none.
    const auto error = [&](ErrorCode code, std::u16string fallback) {
        return RuntimeError(code, message.empty() ? std::move(fallback) : message);
    };
    switch (status) {
    case DISP_E_MEMBERNOTFOUND:
    case DISP_E_UNKNOWNNAME:
        return error(ErrorCode::MemberNotFound, memberNotFound(dispid).message());
    case DISP_E_BADPARAMCOUNT:
        return error(ErrorCode::WrongArgumentCount,
                     u"Wrong number of arguments for method " + hex(dispid));
    case DISP_E_TYPEMISMATCH:
        return error(ErrorCode::TypeMismatch, u"Argument of the wrong type for method " + hex(dispid));
    case DISP_E_EXCEPTION:
        return error(codeOfScode(scode), u"The object failed (" + hex(scode) + u")");
    default:
        return error(ErrorCode::ObjectFailed, u"The call failed (" + hex(status) + u")");
    }
}

std::shared_ptr<Dispatch> throughComDispatch(std::shared_ptr<Dispatch> object)
{
    // Null passes through, and the cast keeps a client from being wrapped a second time.
    if (!object || dynamic_cast<ComDispatchClient*>(object.get()))
        return object;
    IDispatch* com = comObjectFor(std::move(object));
    auto client = std::make_shared<ComDispatchClient>(com);
    // The client took a reference of its own, so the count falls from two to one and the client's
    // destructor releases the last.
    com->Release();
    return client;
}

} // namespace platform::win32
