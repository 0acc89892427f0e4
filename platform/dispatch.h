// Late-bound automation: calls on an object by dispatch identifier with typed arguments.
#pragma once

#include "platform/runtime_error.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

// Automation value types, numbered as the automation standard numbers them.
enum class VariantType : std::uint16_t { Empty = 0, I4 = 3 };

class Variant {
public:
    Variant() = default;
    static Variant fromInt32(std::int32_t value) { return Variant(value); }

    VariantType type() const { return value_.index() == 0 ? VariantType::Empty : VariantType::I4; }
    bool isEmpty() const { return type() == VariantType::Empty; }
    std::int32_t toInt32() const { return std::get<std::int32_t>(value_); } // only for I4

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    explicit Variant(std::int32_t value) : value_(value) {}
    std::variant<std::monostate, std::int32_t> value_;
};

using InvokeResult = std::variant<Variant, RuntimeError>;

class Dispatch {
public:
    virtual ~Dispatch() = default;
    // A method call by identifier with positional arguments. Unknown identifiers, a wrong
    // number of arguments or an argument of the wrong type give a RuntimeError.
    virtual InvokeResult invoke(std::int32_t dispid, const std::vector<Variant>& args) = 0;
};

// Calls a method and raises its error, for handlers that trap nothing.
Variant callMethod(Dispatch& object, std::int32_t dispid, const std::vector<Variant>& args);

// The error an object gives for an identifier it does not answer.
RuntimeError memberNotFound(std::int32_t dispid);

} // namespace platform
