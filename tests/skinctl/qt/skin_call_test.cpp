// The skin object's one call and the Load that makes it: what it refuses, and a Load that
// fails ending before the window is ever shown.
#include "skinned_form1.h"
#include "stored_skin_bytes.h"

#include "platform/class_registry.h"
#include "skinctl/skin.h"

#include <functional>

using platform::ErrorCode;
using platform::Variant;

namespace {

// Both direct calls in these tests go through this identifier. The missing-call test looks for the
// same hex digits as text, so the two must change together.
constexpr std::int32_t applyId = 0x60020006;

std::vector<std::uint8_t> storedBytes()
{
    const auto bytes = storedSkinBytes();
    return {bytes.begin(), bytes.end()};
}

// Keeps the first 1000 bytes of the stored stream. This cuts only while the stream is longer than
// that: resize would pad a shorter one with zeros.
std::vector<std::uint8_t> cutBytes()
{
    std::vector<std::uint8_t> bytes = storedBytes();
    bytes.resize(1000);
    return bytes;
}

// Puts `object` where the platform creates Skin1.
void replaceSkinObject(std::function<std::shared_ptr<platform::Dispatch>()> make)
{
    // The factory holds its own copy of `make`, because it runs later, when a form is built. Call
    // this before buildAndLoad; the fixture's TearDown registers the usual classes again.
    platform::registerClass(u"skinctl.Skin",
                            [make](const platform::ControlDesign&, std::span<const std::uint8_t>,
                                   platform::NativeControl) {
                                return platform::OutsideControl{nullptr, make()};
                            });
}

// Answers nothing, as a skin without the call would.
struct NoMethods : platform::Dispatch {
    // Passes the identifier on, so the resulting error can name the call that was missing.
    platform::InvokeResult invoke(std::int32_t dispid, const std::vector<Variant>&) override
    {
        return platform::memberNotFound(dispid);
    }
};

} // namespace

TEST_F(SkinnedForm1, SkinRefusesWhatItCannotApply)
{
    using Args = std::vector<Variant> (*)(std::int32_t handle);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::int32_t dispid;
        // A function of the handle, since the table is filled before the form that supplies the
        // handle exists.
        Args args;
        ErrorCode code;
    };
    // Each row departs from a valid call in one respect, so its error code has one cause. The cut
    // stream, for instance, comes with the form's real handle.
    const Case cases[] = {
        {"no argument", storedBytes(), applyId, [](std::int32_t) { return std::vector<Variant>{}; },
         ErrorCode::WrongArgumentCount},
        {"two arguments", storedBytes(), applyId,
         [](std::int32_t h) { return std::vector{Variant::fromInt32(h), Variant::fromInt32(h)}; },
         ErrorCode::WrongArgumentCount},
        {"empty argument", storedBytes(), applyId, [](std::int32_t) { return std::vector{Variant()}; },
         ErrorCode::TypeMismatch},
        {"unknown handle", storedBytes(), applyId,
         [](std::int32_t h) { return std::vector{Variant::fromInt32(h + 1)}; }, ErrorCode::ObjectFailed},
        {"zero handle", storedBytes(), applyId, [](std::int32_t) { return std::vector{Variant::fromInt32(0)}; },
         ErrorCode::ObjectFailed},
        {"other identifier", storedBytes(), applyId + 1,
         [](std::int32_t h) { return std::vector{Variant::fromInt32(h)}; }, ErrorCode::MemberNotFound},
        {"cut stream", cutBytes(), applyId, [](std::int32_t h) { return std::vector{Variant::fromInt32(h)}; },
         ErrorCode::ObjectFailed},
    };
    // Built without running Load, so the window starts undressed and a skin found later can only
    // come from a call below.
    form = std::make_unique<platform::Form>(calculator::form1Design());
    for (const Case& c : cases) {
        // A new skin object for each row keeps one refusal from affecting the next; the form is
        // shared by all rows.
        skinctl::Skin skin(c.bytes);
        const platform::InvokeResult result = skin.invoke(c.dispid, c.args(form->handle()));
        ASSERT_TRUE(std::holds_alternative<platform::RuntimeError>(result)) << c.what;
        EXPECT_EQ(std::get<platform::RuntimeError>(result).code(), c.code) << c.what;
        EXPECT_EQ(skinned(), nullptr) << c.what << " still dressed the window";
    }
}

TEST_F(SkinnedForm1, RejectedStreamNamesTheReadersMessageAndOffset)
{
    const std::vector<std::uint8_t> cut = cutBytes();
    // Reading the same bytes directly gives the message and offset to expect, so neither is
    // written out here.
    const auto expected = skinctl::readSkin(cut);
    ASSERT_FALSE(expected.ok());
    replaceSkinObject([cut] { return std::make_shared<skinctl::Skin>(cut); });

    testing::internal::CaptureStderr();
    EXPECT_FALSE(buildAndLoad());
    // Capture ends before the first assertion that can leave the test, so it is never left
    // running.
    const std::string printed = testing::internal::GetCapturedStderr();

    ASSERT_EQ(reported.size(), 1u);
    const QString message = platform::qt::toQString(reported.front().message());
    EXPECT_TRUE(message.contains(QString::fromStdString(expected.error().message))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QString::number(expected.error().offset))) << qPrintable(message);
    EXPECT_NE(printed.find(message.toStdString()), std::string::npos) << printed;
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(skinned(), nullptr);
}

TEST_F(SkinnedForm1, LoadFailsWhenSkin1LacksTheCall)
{
    replaceSkinObject([] { return std::make_shared<NoMethods>(); });
    EXPECT_FALSE(buildAndLoad());
    // Also guards front(), which needs a non-empty list.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().code(), ErrorCode::MemberNotFound);
    EXPECT_NE(reported.front().message().find(u"60020006"), std::u16string::npos);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(SkinnedForm1, ApplyingAgainChangesNothing)
{
    ASSERT_TRUE(buildAndLoad());
    skinctl::qt::SkinnedWindow* first = skinned();
    ASSERT_NE(first, nullptr);
    // Load has already applied the skin once; this repeats the call with the same handle.
    const platform::InvokeResult again =
        form->object(u"Skin1")->invoke(applyId, {Variant::fromInt32(form->handle())});
    EXPECT_TRUE(std::holds_alternative<Variant>(again));
    EXPECT_EQ(skinned(), first);
    // Counts the children too, as a second one could exist while the lookup still returned the
    // first.
    EXPECT_EQ(window()->findChildren<skinctl::qt::SkinnedWindow*>().size(), 1);
    // A frame added twice would show here: the 331 x 366 client area plus 3 + 3 across and 29 + 21
    // down gives 337 x 416 just once.
    EXPECT_EQ(window()->size(), QSize(337, 416));
    EXPECT_EQ(platform::qt::clientArea(*form)->pos(), QPoint(3, 29));
}
