#pragma once
// Opening, reading and writing files, behind one seam per platform. Every file the host opens
// goes through here, so every descriptor is close-on-exec and no open can block on a pipe,
// socket or device.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "lib/core/result.hpp"

namespace velmora_red_lib::platform {

/// What the system knows of a file, links followed. Any change of content moves `changed`
/// (the status-change time), which no program can set back; a replacement moves `inode`.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;  // last modification, nanoseconds since the epoch
  std::int64_t changed_ns = 0;   // last status change, nanoseconds since the epoch
  bool regular = false;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// The file's identity, or none when its metadata cannot be read.
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);

/// One open file; closed when dropped. Move-only.
class OpenFile {
public:
  explicit OpenFile(int handle) : handle_(handle) {}
  OpenFile(OpenFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  /// Up to `size` bytes into `buffer`; 0 at the end of the file.
  Result<std::size_t, std::error_code> read(void* buffer, std::size_t size);
  /// All `size` bytes, or the error that stopped the write.
  Result<Done, std::error_code> write_all(const void* data, std::size_t size);
  /// Closes now and reports a failure there (a full disk can show only at close).
  Result<Done, std::error_code> close();
  /// What the system knows of the open file itself, whatever its name now points at.
  Result<FileIdentity, std::error_code> identity() const;
  /// The platform's descriptor, still owned by this object.
  int native_handle() const { return handle_; }
  /// The platform's descriptor, now owned by the caller; this object holds nothing after.
  int release() { return std::exchange(handle_, -1); }

private:
  int handle_ = -1;
};

/// Opens a regular file for reading. Anything else, after following links (a folder, a pipe, a
/// device), is refused before it is opened for reading: a folder with "Is a directory", the rest
/// with "not a regular file".
Result<OpenFile, std::error_code> open_regular_for_reading(const std::filesystem::path& path);

/// Creates or truncates a file for writing. Opening never waits for a reader (a pipe without
/// one is refused).
Result<OpenFile, std::error_code> open_for_writing(const std::filesystem::path& path);

/// The error a non-regular file is refused with.
std::error_code not_a_regular_file();

}  // namespace velmora_red_lib::platform
