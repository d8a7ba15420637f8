#pragma once
// Unpredictable bytes from the operating system, for secrets such as the drop tokens.

#include <cstdint>
#include <span>

namespace velmora_red_lib::platform {

/// Fills `out` from the system's cryptographic source; false (and `out` unusable) when it cannot.
bool fill_random(std::span<std::uint8_t> out);

}  // namespace velmora_red_lib::platform
