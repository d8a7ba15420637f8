#pragma once
#include <string_view>

namespace velmora_red_lib {
inline constexpr std::string_view model_pin = VELMO_MODEL_PIN;

/// What config/model.pin holds until a release sets the digest published with the model file.
inline constexpr std::string_view placeholder_pin = "0000000000000000000000000000000000000000000000000000000000000000";

/// A build whose pin was never set can verify no file: it must say so rather than blame the file.
constexpr bool pin_is_placeholder(std::string_view pin) { return pin == placeholder_pin; }
}  // namespace velmora_red_lib
