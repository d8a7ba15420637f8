#pragma once
// The run's throwaway folder: where WebKit and GTK keep what must not outlive the run (caches,
// the HSTS list, storage and media-key salts, the file chooser's lists). It lies on a
// memory-backed file system the user alone can write to, is named after the process that made
// it, and is removed on every way out; a folder left by a run that was killed is removed by the
// next one.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "lib/core/result.hpp"

namespace velmora_red_lib::platform {

/// Where the throwaway folder is made, and what the user is told when it is not the first choice.
struct RuntimeParent {
  std::filesystem::path path;
  std::optional<std::string> notice;
};

/// The folder to make the throwaway in: the user's runtime folder (`xdg_runtime_dir`) when it is
/// an absolute path to a folder this user owns and no one else may write to; otherwise the
/// memory-backed `memory_fallback` (a folder on tmpfs or ramfs), with a notice saying why. Never
/// a folder on disk such as the temporary folder: without either, the reason it cannot start.
Result<RuntimeParent> choose_runtime_parent(const std::optional<std::string>& xdg_runtime_dir,
                                            const std::filesystem::path& memory_fallback = "/dev/shm");

/// The prefix of every throwaway folder's name; the process id and a random part follow.
inline constexpr const char* throwaway_prefix = "velmora-red-";

/// Whether the process with this id is still running.
bool process_is_running(long pid);

/// Removes the throwaway folders in `parent` that belong to this user and whose process is gone
/// (`running` says, for each process id named). Links, files, other users' folders and names of
/// another form are left alone. Answers how many were removed.
int remove_stale_throwaways(const std::filesystem::path& parent,
                            const std::function<bool(long)>& running = process_is_running);

/// A private folder (mode 0700) for this run, removed with everything in it by remove() or when
/// dropped.
class ThrowawayFolder {
public:
  /// A new folder "velmora-red-<pid>-XXXXXX" in `parent`; the system's reason when it fails.
  static Result<ThrowawayFolder> create(const std::filesystem::path& parent);
  ThrowawayFolder(ThrowawayFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(ThrowawayFolder&&) = delete;
  ~ThrowawayFolder() { remove(); }

  const std::filesystem::path& path() const { return path_; }
  void remove();

private:
  explicit ThrowawayFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace velmora_red_lib::platform
