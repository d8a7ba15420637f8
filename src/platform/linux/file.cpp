#include "platform/file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora_red_lib::platform {
namespace {

std::error_code last_error() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

// Carries the one message of its one value.
class RefusalCategory : public std::error_category {
public:
  const char* name() const noexcept override { return "velmora-file"; }
  std::string message(int) const override { return "not a regular file"; }
};

std::int64_t nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

FileIdentity identity_of(const struct stat& info) {
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                      static_cast<std::uint64_t>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim),
                      S_ISREG(info.st_mode)};
}

// A file that may still be something other than what the caller wanted refuses to stay open.
Result<OpenFile, std::error_code> keep_if_regular(int handle) {
  OpenFile file(handle);
  struct stat info{};
  if (fstat(handle, &info) != 0) return fail(last_error());
  if (S_ISDIR(info.st_mode)) return fail(std::error_code(EISDIR, std::generic_category()));
  if (!S_ISREG(info.st_mode)) return fail(not_a_regular_file());
  // Reads of a regular file never block; the flag only mattered while opening.
  const int flags = fcntl(handle, F_GETFL);
  if (flags >= 0) fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  return file;
}

}  // namespace

std::error_code not_a_regular_file() {
  static const RefusalCategory category;
  return {1, category};
}

std::optional<FileIdentity> file_identity(const std::filesystem::path& path) {
  struct stat info{};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return identity_of(info);
}

Result<FileIdentity, std::error_code> OpenFile::identity() const {
  struct stat info{};
  if (fstat(handle_, &info) != 0) return fail(last_error());
  return identity_of(info);
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (handle_ >= 0) ::close(handle_);
}

Result<std::size_t, std::error_code> OpenFile::read(void* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(handle_, buffer, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) return fail(last_error());
  }
}

Result<Done, std::error_code> OpenFile::write_all(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t count = ::write(handle_, bytes, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return fail(last_error());
    }
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return Done{};
}

Result<Done, std::error_code> OpenFile::close() {
  const int handle = handle_;
  handle_ = -1;
  // Linux releases the descriptor even when close reports an error: never close it twice.
  if (handle >= 0 && ::close(handle) != 0 && errno != EINTR) return fail(last_error());
  return Done{};
}

Result<OpenFile, std::error_code> open_regular_for_reading(const std::filesystem::path& path) {
  // Look before opening: opening a pipe for reading waits for a writer, and a device may have
  // side effects on open.
  struct stat info{};
  if (stat(path.c_str(), &info) != 0) return fail(last_error());
  if (S_ISDIR(info.st_mode)) return fail(std::error_code(EISDIR, std::generic_category()));
  if (!S_ISREG(info.st_mode)) return fail(not_a_regular_file());
  // The name may have been swapped since: open without waiting, then look again at what opened.
  const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (handle < 0) return fail(last_error());
  return keep_if_regular(handle);
}

Result<OpenFile, std::error_code> open_for_writing(const std::filesystem::path& path) {
  const int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (handle < 0) return fail(last_error());
  const int flags = fcntl(handle, F_GETFL);
  if (flags >= 0) fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  return OpenFile(handle);
}

}  // namespace velmora_red_lib::platform
