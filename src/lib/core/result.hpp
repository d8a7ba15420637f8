#pragma once
// A value or an error, never an exception across a boundary.

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace velmora_red_lib {

template <class E>
struct Unexpected {
  E error;
};

template <class E>
Unexpected<std::decay_t<E>> fail(E&& error) {
  return {std::forward<E>(error)};
}

/// What a fallible operation answers: its value, or the error that stopped it.
template <class T, class E = std::string>
class Result {
public:
  Result(T value) : data_(std::in_place_index<0>, std::move(value)) {}
  Result(Unexpected<E> failure) : data_(std::in_place_index<1>, std::move(failure.error)) {}

  bool ok() const { return data_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<0>(data_); }
  const T& value() const& { return std::get<0>(data_); }
  T&& value() && { return std::get<0>(std::move(data_)); }
  const E& error() const { return std::get<1>(data_); }

private:
  std::variant<T, E> data_;
};

/// A fallible operation with nothing to answer on success.
struct Done {};

}  // namespace velmora_red_lib
