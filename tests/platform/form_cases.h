// The form every backend's form tests build, and the cases they all run on it.
#pragma once

#include "recording_object.h"

#include "platform/class_registry.h"
#include "platform/design.h"
#include "platform/dispatch.h"
#include "platform/form.h"
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::test_support {

// Four controls and an object, stored in reverse tab order, like a real design: the
// window's client area is 200 x 100 pixels; "Label" (an outside "test.Label") captions "Box";
// "Object" ("test.Object", no place) is created with the bytes of "test/stored_bytes.txt".
inline DesignTable formDesign(std::u16string caption)
{
    DesignTable table;
    table.window = {u"Win", std::move(caption), 3000, 1500, {}};
    auto add = [&](const char16_t* name, ControlKind kind, Placement place, int tab,
                   const char16_t* className = u"") {
        ControlDesign control;
        control.name = name;
        control.kind = kind;
        control.caption = control.name;
        control.place = place;
        control.tabIndex = tab;
        control.className = className;
        control.stored.caption = control.name;
        table.controls.push_back(control);
    };
    add(u"Label", ControlKind::Outside, {150, 1200, 900, 255}, 3, u"test.Label");
    table.controls.back().labelFor = u"Box";
    add(u"Box", ControlKind::TextBox, {1500, 150, 1335, 375}, 2);
    add(u"Second", ControlKind::PushButton, {150, 600, 1335, 495}, 1);
    add(u"First", ControlKind::PushButton, {150, 150, 1335, 495}, 0);
    ControlDesign object;
    object.name = u"Object";
    object.kind = ControlKind::Outside;
    object.className = u"test.Object";
    object.stored.dataResource = u"test/stored_bytes.txt";
    table.controls.push_back(object);
    return table;
}

inline constexpr char storedBytes[] = "stored bytes\n";

// The last "test.Object" made, keeping the stored bytes it was made with.
inline std::shared_ptr<RecordingObject> lastObject;

inline void registerRecordingObjectClass()
{
    registerClass(u"test.Object", [](const ControlDesign&, std::span<const std::uint8_t> data, NativeControl) {
        lastObject = std::make_shared<RecordingObject>();
        lastObject->storedData.assign(data.begin(), data.end());
        return OutsideControl{nullptr, lastObject};
    });
}

// From the shown form (focus on "First"), one Tab or Shift+Tab at a time, and the control
// that then has the focus. The label has a tab index but takes no focus; both ends wrap.
struct TabStep {
    bool backward;
    const char16_t* focused;
};
inline constexpr TabStep tabSteps[] = {
    {false, u"Second"}, {false, u"Box"},   {false, u"First"}, {false, u"Second"},
    {true, u"First"},   {true, u"Box"},    {true, u"Second"},
};

// Texts a box gives back as they were set.
inline constexpr const char16_t* boxTexts[] = {u"", u"العدد الأول ١٢٫٥", u"\U0001F600 + ٣", u"12"};
// Names that are no text box: a button, a label, and none at all.
inline constexpr const char16_t* notTextBoxes[] = {u"First", u"Label", u"Nothing"};

// A box gives back each text as it was set, and the names that are no text box have none.
inline void expectTextOnlyInTextBoxes(Form& form)
{
    for (const char16_t* text : boxTexts) {
        form.setText(u"Box", text);
        EXPECT_EQ(form.text(u"Box"), text);
    }
    for (const char16_t* name : notTextBoxes) {
        try {
            form.text(name);
            ADD_FAILURE() << "no error for a control without text";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.code(), ErrorCode::ControlNotFound);
        }
    }
}

// Each call the recording object refuses is the run-time error it should be.
inline void expectCallsRefused(Dispatch& object)
{
    const struct {
        std::int32_t dispid;
        std::vector<Variant> args;
        ErrorCode code;
    } refused[] = {
        {0x60020006, {Variant::fromInt32(1)}, ErrorCode::MemberNotFound},
        {RecordingObject::record, {}, ErrorCode::WrongArgumentCount},
        {RecordingObject::record, {Variant()}, ErrorCode::TypeMismatch},
    };
    for (const auto& call : refused) {
        try {
            callMethod(object, call.dispid, call.args);
            ADD_FAILURE() << "call " << call.dispid << " accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.code(), call.code);
        }
    }
}

} // namespace platform::test_support
