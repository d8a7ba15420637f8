#pragma once
// The file commands. Each but `append_from` opens its file only for the span of the call.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/core/result.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib {

/// The whole file as UTF-8 text (a byte-order mark kept), or "read <path>: <reason>".
Result<std::string> read_text_file(const std::string& path);

/// Creates or truncates `path` in place and writes `contents` unchanged; no folder is created.
/// Fails with "write <path>: <reason>".
Result<Done> write_text_file(const std::string& path, const std::string& contents);

/// The same for raw bytes.
Result<Done> write_binary_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

/// Fills `buffer` with up to `size` bytes and answers how many (0 at the end), or none when the bytes
/// could not be had.
using ByteSource = std::function<std::optional<std::size_t>(std::uint8_t* buffer, std::size_t size)>;

/// Writes the bytes of `source` to the end of `file` a piece at a time, as they come, so they are
/// never all held at once. A source that fails leaves what was written so far and fails with "the
/// bytes to save could not be read"; a failed write with its reason.
Result<Done> append_from(platform::OpenFile& file, const ByteSource& source);

}  // namespace velmora_red_lib
