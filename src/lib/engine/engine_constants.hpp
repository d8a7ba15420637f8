/*
 * Fixes where the engine listens and names the variable that overrides its program, for client and
 * manager alike.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora_red_lib {

inline constexpr std::uint16_t engine_port = 49331;
inline constexpr std::string_view engine_address = "127.0.0.1";
inline constexpr std::string_view engine_override_variable = "VELMO_LLAMA_SERVER";

}  // namespace velmora_red_lib
