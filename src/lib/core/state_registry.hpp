#pragma once
// Process-wide managed state: each type is registered once; commands receive it by reference.

#include <memory>
#include <mutex>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace velmora_red_lib {

namespace detail {
/// Ends the process: registering one state type twice is a programming error.
[[noreturn]] void duplicate_state(std::string_view type_name);
}  // namespace detail

/// Owns the registered states for the life of the application (thread-safe).
class StateRegistry {
public:
  /// Stores `state` and answers it; a second registration of the same type ends the process.
  template <class T>
  T& manage(std::unique_ptr<T> state) {
    std::lock_guard lock(mutex_);
    const std::type_index key(typeid(T));
    if (states_.count(key) != 0) detail::duplicate_state(typeid(T).name());
    T& ref = *state;
    states_.emplace(key, std::shared_ptr<void>(std::move(state)));
    return ref;
  }

  /// The registered state of type `T`, or null.
  template <class T>
  T* find() const {
    std::lock_guard lock(mutex_);
    const auto it = states_.find(std::type_index(typeid(T)));
    return it == states_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

private:
  mutable std::mutex mutex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace velmora_red_lib
