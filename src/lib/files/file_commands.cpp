#include "lib/files/file_commands.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "lib/core/utf8.hpp"

namespace velmora_red_lib {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string system_text(int code) {
  return std::error_code(code != 0 ? code : EIO, std::generic_category()).message();
}

Result<Done> write_bytes(const std::string& path, const void* data, std::size_t size) {
  const auto failure = [&](int code) { return fail("write " + path + ": " + system_text(code)); };
  errno = 0;
  std::FILE* raw = std::fopen(path.c_str(), "wb");
  if (raw == nullptr) return failure(errno);
  File file(raw);
  if (size > 0 && std::fwrite(data, 1, size, raw) != size) return failure(errno);
  errno = 0;
  // Closing flushes; a failure there (a full disk) is a failed write, not a success.
  if (std::fclose(file.release()) != 0) return failure(errno);
  return Done{};
}

}  // namespace

Result<std::string> read_text_file(const std::string& path) {
  const auto failure = [&](const std::string& reason) { return fail("read " + path + ": " + reason); };
  std::error_code status_error;
  if (std::filesystem::is_directory(path, status_error)) return failure(system_text(EISDIR));
  errno = 0;
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return failure(system_text(errno));

  std::string text;
  char buffer[65536];
  for (;;) {
    errno = 0;
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, count);
    if (count < sizeof buffer) {
      if (std::ferror(file.get())) return failure(system_text(errno));
      break;
    }
  }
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

}  // namespace velmora_red_lib
