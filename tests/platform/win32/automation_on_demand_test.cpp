// Linked without oleaut32, as the program is: a call with a 32-bit integer crosses
// IDispatch::Invoke without loading it, and an error's words still cross once it is needed.
#include "platform/win32/com_dispatch.h"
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

} // namespace
