// A value or the reason there is none; nothing is thrown across the library boundary.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace skinctl {

struct Error {
    std::string message; // names the property or element concerned
    std::size_t offset = 0; // byte offset in the stream where it applies
    bool outOfMemory = false; // the reading ran out of memory: says nothing of the stream
};

template <class T> class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

} // namespace skinctl
