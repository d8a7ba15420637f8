#pragma once
// Base64 (RFC 4648, standard alphabet, padding optional) to bytes: how the page sends binary
// through the bridge's text messages.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora_red_lib {

/// The bytes, or none when `text` holds anything but the alphabet and trailing padding.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace velmora_red_lib
