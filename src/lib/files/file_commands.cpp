/*
 * Reads and writes files for the host and turns platform errors into Result texts. Both whole-file
 * writes go through write_bytes, which opens, writes and closes in one call, while append_from
 * works on a file its caller opened and leaves it open.
 */
#include "lib/files/file_commands.hpp"

#include "lib/core/utf8.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib {
namespace {

Result<Done> write_bytes(const std::string& path, const void* data, std::size_t size) {
  const auto failure = [&](const std::error_code& error) { return fail("write " + path + ": " + error.message()); };
  // Opening truncates, so a failure after this point does not bring the old contents back.
  auto file = platform::open_for_writing(path);
  if (!file) return failure(file.error());
  if (const auto written = file.value().write_all(data, size); !written) return failure(written.error());
  // A failure at close (a full disk, a network folder) is a failed write, not a success.
  if (const auto closed = file.value().close(); !closed) return failure(closed.error());
  return Done{};
}

}  // namespace

Result<std::string> read_text_file(const std::string& path) {
  const auto failure = [&](const std::string& reason) { return fail("read " + path + ": " + reason); };
  auto file = platform::open_regular_for_reading(path);
  if (!file) return failure(file.error().message());

  std::string text;
  char buffer[65536];
  for (;;) {
    const auto count = file.value().read(buffer, sizeof buffer);
    if (!count) return failure(count.error().message());
    if (count.value() == 0) break;
    text.append(buffer, count.value());
  }
  // Checked on the joined text because a character can straddle two reads: a two-byte one starting
  // at offset 65535 has its second byte in the next buffer.
  if (const auto bad = first_invalid_utf8(text)) {
    return failure("stream did not contain valid UTF-8 (invalid byte at offset " + std::to_string(*bad) + ")");
  }
  return text;
}

Result<Done> write_text_file(const std::string& path, const std::string& contents) {
  return write_bytes(path, contents.data(), contents.size());
}

Result<Done> write_binary_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return write_bytes(path, bytes.data(), bytes.size());
}

Result<Done> append_from(platform::OpenFile& file, const ByteSource& source) {
  std::vector<std::uint8_t> buffer(std::size_t{1} << 20);
  for (;;) {
    const std::optional<std::size_t> count = source(buffer.data(), buffer.size());
    // No value means the source failed, zero means it ended. Mixing them up would pass off a
    // cut-short save as complete.
    if (!count) return fail(std::string("the bytes to save could not be read"));
    if (*count == 0) return Done{};
    // The text has no path, since the file is known here only as an open handle.
    if (const auto written = file.write_all(buffer.data(), *count); !written) return fail(written.error().message());
  }
}

}  // namespace velmora_red_lib
