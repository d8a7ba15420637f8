/*
 * Prints the type name to stderr, then aborts, which keeps the [[noreturn]] promise that manage
 * relies on.
 */
#include "lib/core/state_registry.hpp"

#include <cstdio>
#include <cstdlib>

namespace velmora_red_lib::detail {

void duplicate_state(std::string_view type_name) {
  std::fprintf(stderr, "state type %.*s is already registered\n", static_cast<int>(type_name.size()),
               type_name.data());
  std::abort();
}

}  // namespace velmora_red_lib::detail
