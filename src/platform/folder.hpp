#pragma once
// Folders held open, and files reached beneath them without following any link. A name looked up
// again later can have been swapped for a link to anywhere; a held folder cannot, and every step
// below it refuses links, so what is opened this way stays inside the folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "lib/core/result.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib::platform {

/// What a folder entry is, the entry itself, links not followed.
enum class EntryKind { file, folder, link, other };

struct FolderEntry {
  std::string name;
  EntryKind kind;
};

/// How a path below a folder is walked: by the kernel in one call (openat2), or one component at
/// a time, which older kernels and filtered system calls fall back to. Both refuse the same things.
enum class Walk { kernel, by_steps };

/// One open folder; closed when dropped. Move-only.
class OpenFolder {
public:
  explicit OpenFolder(int handle) : handle_(handle) {}
  OpenFolder(OpenFolder&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder();

  /// What `name` (one component) is in this folder, without following a link.
  Result<EntryKind, std::error_code> kind_of(std::string_view name) const;
  /// Every entry but "." and "..", in the order the system gives.
  Result<std::vector<FolderEntry>, std::error_code> entries() const;
  /// The folder `name` (one component) inside this one; a link is refused.
  Result<OpenFolder, std::error_code> open_folder(std::string_view name) const;
  /// The regular file at `relative` ("a/b/c.txt") below this folder. No component may be a link,
  /// "." or "..", or lead out of the folder; anything but a regular file at the end is refused as
  /// `open_regular_for_reading` refuses it.
  Result<OpenFile, std::error_code> open_file_below(std::string_view relative, Walk walk = Walk::kernel) const;

private:
  int handle_ = -1;
};

/// Opens the folder at `path`; links on the way are followed (the user named this place).
Result<OpenFolder, std::error_code> open_folder(const std::filesystem::path& path);

}  // namespace velmora_red_lib::platform
