#pragma once
// The three file commands. Each opens its file only for the span of the call.

#include <cstdint>
#include <string>
#include <vector>

#include "lib/core/result.hpp"

namespace velmora_red_lib {

/// The whole file as UTF-8 text (a byte-order mark kept), or "read <path>: <reason>".
Result<std::string> read_text_file(const std::string& path);

/// Creates or truncates `path` in place and writes `contents` unchanged; no folder is created.
/// Fails with "write <path>: <reason>".
Result<Done> write_text_file(const std::string& path, const std::string& contents);

/// The same for raw bytes.
Result<Done> write_binary_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace velmora_red_lib
