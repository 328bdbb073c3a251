// The outcome of an operation that outside data or the machine can make fail.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace apsis {

struct Failure {
    std::string reason;
};

// A value, or the reason why there is none.
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    Expected(Failure failure) : error_(std::move(failure.reason)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }
    std::optional<T> toOptional() && { return std::move(value_); }

private:
    std::optional<T> value_;
    std::string error_;
};

// Success (`return {};`), or the reason for a failure.
template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Failure failure) : ok_(false), error_(std::move(failure.reason)) {}

    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace apsis
