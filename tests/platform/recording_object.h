// An automation object that answers one method: it records the window handle it is given,
// and keeps the stored bytes it was created with. Both backends' form tests create it.
#pragma once

#include "platform/dispatch.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::test_support {

class RecordingObject : public Dispatch {
public:
    static constexpr std::int32_t record = 7;
    std::vector<std::int32_t> handles;
    std::string storedData;

    InvokeResult invoke(std::int32_t dispid, const std::vector<Variant>& args) override
    {
        if (dispid != record)
            return memberNotFound(dispid);
        if (args.size() != 1)
            return RuntimeError(ErrorCode::WrongArgumentCount, u"one argument");
        if (args[0].type() != VariantType::I4)
            return RuntimeError(ErrorCode::TypeMismatch, u"I4 expected");
        handles.push_back(args[0].toInt32());
        return Variant();
    }
};

} // namespace platform::test_support
