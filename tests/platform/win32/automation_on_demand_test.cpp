// Linked without oleaut32 and oleacc, as the program is: a call with a 32-bit integer
// crosses IDispatch::Invoke without loading oleaut32, and an error's words still cross once
// it is needed; building and showing a form loads no oleacc, the first request for an
// accessible object does.
#include "platform/form.h"
#include "platform/win32/accessible_object.h"
#include "platform/win32/com_dispatch.h"
#include "platform/win32/form_windows.h"
#include "platform/win32/ole_automation.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

class Doubler final : public Dispatch {
public:
    InvokeResult invoke(std::int32_t dispid, const std::vector<Variant>& args) override
    {
        if (args.size() == 1 && args[0].type() == VariantType::I4)
            return Variant::fromInt32(args[0].toInt32() * 2);
        return RuntimeError(ErrorCode::ObjectFailed, u"لا شيء يضاعف في " + std::u16string(1, u'0' + (dispid & 7)));
    }
};

TEST(AutomationOnDemand, AnIntegerCallNeedsNoOleaut32AndAnErrorLoadsItForItsWords)
{
    ASSERT_FALSE(win32::automation::libraryLoaded()) << "oleaut32 is loaded before any call";
    const std::shared_ptr<Dispatch> proxy = win32::throughComDispatch(std::make_shared<Doubler>());

    const InvokeResult doubled = proxy->invoke(0x60020006, {Variant::fromInt32(0x10203)});
    ASSERT_TRUE(std::holds_alternative<Variant>(doubled));
    EXPECT_EQ(std::get<Variant>(doubled), Variant::fromInt32(0x20406));
    EXPECT_FALSE(win32::automation::libraryLoaded());

    const InvokeResult refused = proxy->invoke(0x60020006, {});
    ASSERT_TRUE(std::holds_alternative<RuntimeError>(refused));
    EXPECT_EQ(std::get<RuntimeError>(refused).code(), ErrorCode::ObjectFailed);
    EXPECT_EQ(std::get<RuntimeError>(refused).message(), u"لا شيء يضاعف في 6");
    EXPECT_TRUE(win32::automation::libraryLoaded());
}

TEST(AutomationOnDemand, OnlyTheFirstRequestForAnAccessibleObjectLoadsOleacc)
{
    DesignTable table;
    table.window = {u"Form1", u"نافذة", 3000, 1500, {}};
    table.controls.push_back({u"Command1", ControlKind::PushButton, u"جمع", Placement{150, 150, 1335, 495}, 0});
    Form form(table);
    form.show();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_FALSE(win32::accessibilityLoaded()) << "oleacc is loaded before anyone asked for an object";

    const LRESULT answer = SendMessageW(win32::control(form, u"Command1"), WM_GETOBJECT, 0,
                                        static_cast<LPARAM>(OBJID_CLIENT));
    EXPECT_GT(answer, 0);
    EXPECT_TRUE(win32::accessibilityLoaded());
}

} // namespace
