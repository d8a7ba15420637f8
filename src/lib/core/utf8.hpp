#pragma once
// UTF-8 checks and the display form of paths (bytes that are not UTF-8 shown as U+FFFD).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora_red_lib {

/// Offset of the first byte that does not start a well-formed UTF-8 sequence, or none.
std::optional<std::size_t> first_invalid_utf8(std::string_view text);

inline bool is_valid_utf8(std::string_view text) { return !first_invalid_utf8(text).has_value(); }

/// `text` with every ill-formed sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view text);

/// The path's text as the user is shown it.
std::string display_form(const std::filesystem::path& path);

}  // namespace velmora_red_lib
