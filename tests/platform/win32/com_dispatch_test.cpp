/*
 * Checks both directions of the bridge between the platform's Dispatch and COM's IDispatch.
 * ComDispatchClient is run against a hand-written COM object, to see what it sends and how it
 * turns failure statuses into RuntimeErrors. comObjectFor is run with raw Invoke calls against a
 * platform object, to see the reverse. The last test joins the two through throughComDispatch,
 * where codes and messages must survive the round trip.
 */
#include "integer_variant.h"

#include "platform/win32/com_dispatch.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using platform::win32::ComDispatchClient;

namespace {

// A COM object written against IDispatch alone, as an automation object of another
// library would be: it counts the calls Invoke receives and answers with a chosen status.
class CountingComObject final : public IDispatch {
public:
    int invokes = 0;
    DISPID lastDispid = 0;
    WORD lastFlags = 0;
    // The variants are copied bit by bit, without taking over what they may point to. That is
    // enough for the integers passed here, but a string would not outlive the call.
    std::vector<VARIANT> lastArguments; // as given: last first
    HRESULT answer = S_OK;
    std::u16string description; // given in EXCEPINFO with DISP_E_EXCEPTION
    HRESULT scode = E_FAIL;
    // Starts at 1 for the test's own reference, so a count of 1 at the end means that the client
    // gave back all it took.
    ULONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** result) override
    {
        // Success must add a reference, as COM requires of each pointer handed out. Any other
        // interface gives a null pointer and E_NOINTERFACE.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *result = this;
            AddRef();
            return S_OK;
        }
        *result = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Reaching zero deletes nothing, so the tests can still read the fields after a client has let
    // go.
    ULONG STDMETHODCALLTYPE Release() override { return --references; } // lives on the stack
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT*) override
    {
        // Counted before anything else, so that failing calls count too and a repeated attempt
        // after a failure would be noticed.
        ++invokes;
        lastDispid = dispid;
        lastFlags = flags;
        // The argument array belongs to the caller and may be gone once Invoke returns, so its
        // contents are copied while it is still there.
        lastArguments.assign(params->rgvarg, params->rgvarg + params->cArgs);
        // The caller may pass no EXCEPINFO. When there is one, the string allocated here becomes
        // the caller's, who has to free it.
        if (answer == DISP_E_EXCEPTION && exception) {
            exception->scode = scode;
            exception->bstrDescription =
                SysAllocStringLen(reinterpret_cast<const OLECHAR*>(description.data()),
                                  static_cast<UINT>(description.size()));
        }
        // The result is optional in a method call, so 42 is written only when there is a place for
        // it.
        if (answer == S_OK && result) {
            V_VT(result) = VT_I4;
            V_I4(result) = 42;
        }
        return answer;
    }
};

// A platform object with the refusals an automation object gives.
class PlatformObject final : public Dispatch {
public:
    // The one identifier this object answers to; the tests use the next one, 0x60020007, as an
    // unknown member.
    static constexpr std::int32_t apply = 0x60020006;
    // Filled only once identifier, count and type have been accepted. An empty list therefore
    // proves that the call was refused before the method's work began.
    std::vector<std::vector<Variant>> calls;
    std::optional<RuntimeError> failWith;

    InvokeResult invoke(std::int32_t dispid, const std::vector<Variant>& args) override
    {
        // The order of the checks decides which error is given when several apply: identifier
        // first, then the number of arguments, then the type.
        if (dispid != apply)
            return memberNotFound(dispid);
        if (args.size() != 1)
            return RuntimeError(ErrorCode::WrongArgumentCount, u"one argument, please");
        if (args[0].type() != VariantType::I4)
            return RuntimeError(ErrorCode::TypeMismatch, u"a 32-bit integer, please");
        calls.push_back(args);
        // Thrown, while the refusals above are returned. The COM face has to handle both, since an
        // exception must not pass through Invoke to a COM caller.
        if (failWith)
            throw *failWith;
        // One more than the argument, so a test can tell a computed answer from an argument that
        // was merely passed back: 41 gives 42.
        return Variant::fromInt32(args[0].toInt32() + 1);
    }
};

TEST(ComDispatchClient, CallsCrossInvokeAsAMethodWithTheArgumentsAsVariants)
{
    CountingComObject com;
    {
        // The inner block ends the client's life before the last check, which then sees whether
        // its reference was released.
        ComDispatchClient client(&com);
        const InvokeResult result =
            client.invoke(0x60020006, {Variant::fromInt32(0x00010234), Variant::fromInt32(-7)});
        ASSERT_TRUE(std::holds_alternative<Variant>(result));
        EXPECT_EQ(std::get<Variant>(result), Variant::fromInt32(42));
        EXPECT_EQ(com.invokes, 1);
        EXPECT_EQ(com.lastDispid, 0x60020006);
        EXPECT_EQ(com.lastFlags, DISPATCH_METHOD);
        ASSERT_EQ(com.lastArguments.size(), 2U);
        // Positional arguments travel last first.
        EXPECT_EQ(V_VT(&com.lastArguments[1]), VT_I4);
        EXPECT_EQ(V_I4(&com.lastArguments[1]), 0x00010234);
        // The second argument given, -7, comes first in the array. With two different values, an
        // order that was not reversed would be noticed.
        EXPECT_EQ(V_I4(&com.lastArguments[0]), -7);
        EXPECT_EQ(com.references, 2U); // the client holds one of its own
    }
    EXPECT_EQ(com.references, 1U);
}

TEST(ComDispatchClient, FailuresOfInvokeBecomeRuntimeErrorsOfTheMatchingCode)
{
    struct Case {
        HRESULT answer;
        HRESULT scode;
        const char16_t* description;
        ErrorCode expected;
        const char16_t* message; // null: any
    };
    // The statuses that name a cause get a code of their own, while E_UNEXPECTED, which names
    // none, becomes ObjectFailed. For DISP_E_EXCEPTION the object's own description has to become
    // the message.
    const Case cases[] = {
        {DISP_E_MEMBERNOTFOUND, 0, u"", ErrorCode::MemberNotFound,
         u"Object has no method with dispatch identifier 0x60020006"},
        {DISP_E_UNKNOWNNAME, 0, u"", ErrorCode::MemberNotFound, nullptr},
        {DISP_E_BADPARAMCOUNT, 0, u"", ErrorCode::WrongArgumentCount, nullptr},
        {DISP_E_TYPEMISMATCH, 0, u"", ErrorCode::TypeMismatch, nullptr},
        {DISP_E_EXCEPTION, E_FAIL, u"الجلد تالف", ErrorCode::ObjectFailed, u"الجلد تالف"},
        {E_UNEXPECTED, 0, u"", ErrorCode::ObjectFailed, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.answer);
        CountingComObject com;
        com.answer = c.answer;
        com.scode = c.scode;
        com.description = c.description;
        ComDispatchClient client(&com);
        const InvokeResult result = client.invoke(0x60020006, {Variant::fromInt32(1)});
        ASSERT_TRUE(std::holds_alternative<RuntimeError>(result));
        const RuntimeError& error = std::get<RuntimeError>(result);
        EXPECT_EQ(error.code(), c.expected);
        // Even a status that comes without a description must give the user some words, whatever
        // they are.
        EXPECT_FALSE(error.message().empty());
        if (c.message) {
            EXPECT_EQ(error.message(), c.message);
        }
        // A failure is reported after a single call. Trying again could repeat the side effects of
        // a method that had partly run.
        EXPECT_EQ(com.invokes, 1);
    }
}

// Calls Invoke on the COM face of a platform object as an automation client would.
HRESULT invokeMethod(IDispatch* object, DISPID dispid, std::vector<VARIANTARG> lastFirst,
                     VARIANT* result, EXCEPINFO* exception, WORD flags = DISPATCH_METHOD,
                     UINT* argumentError = nullptr)
{
    // The arguments are already in COM's order, last first, and none are named. Invoke only
    // borrows them: the vector frees its memory but clears no variant, so strings remain the
    // caller's.
    DISPPARAMS params{lastFirst.data(), nullptr, static_cast<UINT>(lastFirst.size()), 0};
    UINT unused = 0;
    return object->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, exception,
                          argumentError ? argumentError : &unused);
}

// The platform object records the arguments as they arrive, so the test sees both the answer and
// the conversion made before the call.
TEST(ComObjectFor, AnswersInvokeWithTheObjectsMethodAndCoercesArgumentsToI4)
{
    auto object = std::make_shared<PlatformObject>();
    IDispatch* com = win32::comObjectFor(object);
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    ASSERT_EQ(invokeMethod(com, PlatformObject::apply, {i4(41)}, &result, &exception), S_OK);
    EXPECT_EQ(V_VT(&result), VT_I4);
    EXPECT_EQ(V_I4(&result), 42);

    // A small integer as scripting clients pass it, VT_I2, arrives as a 32-bit one.
    VARIANTARG small;
    VariantInit(&small);
    V_VT(&small) = VT_I2;
    V_I2(&small) = 5;
    // PlatformObject accepts nothing but I4, so success already means that the VT_I2 was
    // converted. The recorded 5 shows that its value was kept.
    ASSERT_EQ(invokeMethod(com, PlatformObject::apply, {small}, &result, &exception), S_OK);
    ASSERT_EQ(object->calls.size(), 2U);
    EXPECT_EQ(object->calls[1][0], Variant::fromInt32(5));

    // Starts at 99 so that the zero checked below must have been written by the call.
    UINT count = 99;
    EXPECT_EQ(com->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0U);
    OLECHAR name[] = L"Apply";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    EXPECT_EQ(com->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    // comObjectFor hands over exactly one reference, and after all the calls above it must be the
    // only one left.
    EXPECT_EQ(com->Release(), 0U);
}

TEST(ComObjectFor, RefusalsAndErrorsBecomeTheAutomationCodes)
{
    auto object = std::make_shared<PlatformObject>();
    IDispatch* com = win32::comObjectFor(object);
    VARIANTARG text;
    VariantInit(&text);
    V_VT(&text) = VT_BSTR;
    // The variant is copied into the table and again for the call, but there is only one string.
    // It is freed once, after the loop, so Invoke must not free its arguments.
    V_BSTR(&text) = SysAllocString(L"not a number");
    VARIANTARG empty;
    VariantInit(&empty);
    struct Case {
        const char* what;
        DISPID dispid;
        std::vector<VARIANTARG> args;
        WORD flags;
        HRESULT expected;
    };
    // The property get carries no argument and must still give DISP_E_MEMBERNOTFOUND, so the flags
    // count before the number of arguments. An empty variant is refused too: it is not taken as
    // zero.
    const Case cases[] = {
        {"unknown identifier", 0x60020007, {i4(1)}, DISPATCH_METHOD, DISP_E_MEMBERNOTFOUND},
        {"property get", PlatformObject::apply, {}, DISPATCH_PROPERTYGET, DISP_E_MEMBERNOTFOUND},
        {"no argument", PlatformObject::apply, {}, DISPATCH_METHOD, DISP_E_BADPARAMCOUNT},
        {"two arguments", PlatformObject::apply, {i4(1), i4(2)}, DISPATCH_METHOD, DISP_E_BADPARAMCOUNT},
        {"empty argument", PlatformObject::apply, {empty}, DISPATCH_METHOD, DISP_E_TYPEMISMATCH},
        {"text argument", PlatformObject::apply, {text}, DISPATCH_METHOD, DISP_E_TYPEMISMATCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new EXCEPINFO for each case, so the string freed at the end is the one this call set.
        // If it set none the pointer is null, which SysFreeString accepts.
        EXCEPINFO exception{};
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(invokeMethod(com, c.dispid, c.args, &result, &exception, c.flags), c.expected);
        SysFreeString(exception.bstrDescription);
    }
    // None of the refused calls got as far as the method, not even the two whose argument had the
    // wrong type.
    EXPECT_TRUE(object->calls.empty());
    VariantClear(&text);

    // From here a valid argument passes the checks, and the method itself fails by throwing.
    object->failWith = RuntimeError(ErrorCode::ObjectFailed, u"لا نافذة بهذا المقبض");
    EXCEPINFO exception{};
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(invokeMethod(com, PlatformObject::apply, {i4(3)}, &result, &exception), DISP_E_EXCEPTION);
    ASSERT_NE(exception.bstrDescription, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(exception.bstrDescription)),
              u"لا نافذة بهذا المقبض");
    SysFreeString(exception.bstrDescription);
    com->Release();
}

TEST(ThroughComDispatch, KeepsEachErrorCodeAndMessageAcrossTheCall)
{
    // Most of these codes have no status of their own in the table of the client's failures above,
    // so the status alone can't bring them back. The code itself has to cross along with the
    // message.
    for (ErrorCode code : {ErrorCode::ConversionFailed, ErrorCode::Overflow, ErrorCode::DivisionByZero,
                           ErrorCode::InvalidOperation, ErrorCode::ControlNotFound,
                           ErrorCode::ClassNotRegistered, ErrorCode::MemberNotFound,
                           ErrorCode::WrongArgumentCount, ErrorCode::TypeMismatch,
                           ErrorCode::ObjectFailed}) {
        SCOPED_TRACE(static_cast<int>(code));
        auto object = std::make_shared<PlatformObject>();
        // The code's number is added to the text, so each round expects a different message and
        // one left over from an earlier round would not match.
        object->failWith = RuntimeError(code, u"رسالة " + std::u16string(1, u'0' + static_cast<int>(code)));
        const std::shared_ptr<Dispatch> proxy = win32::throughComDispatch(object);
        // Makes sure that the call really goes through Invoke. If the object itself came back, the
        // comparisons below would hold without testing the bridge.
        ASSERT_NE(dynamic_cast<ComDispatchClient*>(proxy.get()), nullptr);
        const InvokeResult result = proxy->invoke(PlatformObject::apply, {Variant::fromInt32(9)});
        ASSERT_TRUE(std::holds_alternative<RuntimeError>(result));
        EXPECT_EQ(std::get<RuntimeError>(result).code(), code);
        EXPECT_EQ(std::get<RuntimeError>(result).message(), object->failWith->message());
        EXPECT_EQ(object->calls.size(), 1U);
    }
    // The object's own refusals keep their words too.
    auto object = std::make_shared<PlatformObject>();
    const std::shared_ptr<Dispatch> proxy = win32::throughComDispatch(object);
    // This object has no failWith, so the error is one it returns itself for the missing argument.
    // The words must be its own, not a general text for DISP_E_BADPARAMCOUNT.
    const InvokeResult refused = proxy->invoke(PlatformObject::apply, {});
    ASSERT_TRUE(std::holds_alternative<RuntimeError>(refused));
    EXPECT_EQ(std::get<RuntimeError>(refused).code(), ErrorCode::WrongArgumentCount);
    EXPECT_EQ(std::get<RuntimeError>(refused).message(), u"one argument, please");
    // And a proxy is not wrapped twice.
    EXPECT_EQ(win32::throughComDispatch(proxy), proxy);
}

} // namespace
