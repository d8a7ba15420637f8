#pragma once
#include <string_view>

namespace velmora_red_lib {
inline constexpr std::string_view model_pin = VELMO_MODEL_PIN;
}
