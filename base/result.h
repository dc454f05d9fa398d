#pragma once

// A value or the error that stands in its place: what a function that can
// fail returns. The error is a value of codes and places; nothing here makes
// sentences of it.

#include <utility>
#include <variant>

namespace zelkor {

template <typename T, typename E>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // The error; only when not ok().
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// The value of a Result that has none to give: the operation was done.
struct Done {
    friend bool operator==(Done, Done) = default;
};

// Done, or why not.
template <typename E>
using Status = Result<Done, E>;

}  // namespace zelkor
