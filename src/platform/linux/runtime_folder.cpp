/*
 * Finds a place for the window's throwaway folder, creates it there and clears away those left by
 * processes that have ended. choose_runtime_parent prefers the user's runtime folder, falls back
 * to a shared one held in memory, and fails rather than use the disk. The folder name ties the
 * rest together: ThrowawayFolder::create writes the process id into it, and
 * remove_stale_throwaways reads it back through pid_of to decide what may go.
 */
#include "platform/runtime_folder.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <string_view>
#include <system_error>

namespace velmora_red_lib::platform {
namespace {

namespace fs = std::filesystem;

std::string system_text(int code) { return std::strerror(code); }

// Why a folder will not do for the throwaway; none when it will.
std::optional<std::string> unfit(const fs::path& folder) {
  struct stat info{};
  // stat follows links, so a link is judged by the folder it points at.
  if (::stat(folder.c_str(), &info) != 0) return "it cannot be read (" + system_text(errno) + ")";
  if (!S_ISDIR(info.st_mode)) return std::string("it is not a folder");
  if (info.st_uid != ::geteuid()) return std::string("it belongs to another user");
  // Only write access counts: mode 0755 passes, 0770 is refused.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return std::string("others may write to it");
  return std::nullopt;
}

// A folder that cannot be examined counts as not held in memory, so doubt leads to refusal.
bool memory_backed(const fs::path& folder) {
  struct statfs info{};
  if (::statfs(folder.c_str(), &info) != 0) return false;
  return info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC;
}

// A shared folder such as /dev/shm: sticky, so no one may remove or rename what another made in it.
std::optional<std::string> unfit_shared(const fs::path& folder) {
  struct stat info{};
  if (::stat(folder.c_str(), &info) != 0) return "it cannot be read (" + system_text(errno) + ")";
  if (!S_ISDIR(info.st_mode)) return std::string("it is not a folder");
  if (!memory_backed(folder)) return std::string("it is not held in memory");
  const bool others_write = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  // Mode 1777 passes and 0777 is refused; 0755 passes without the sticky bit because others cannot
  // write there.
  if (others_write && (info.st_mode & S_ISVTX) == 0) return std::string("others may remove what is in it");
  // The owner of a sticky folder may still remove what others made in it, so only root or this
  // user will do.
  if (info.st_uid != 0 && info.st_uid != ::geteuid()) return std::string("it belongs to another user");
  return std::nullopt;
}

// The process id in "velmora-red-<pid>-XXXXXX", or none for any other name.
std::optional<long> pid_of(std::string_view name) {
  const std::string_view prefix(throwaway_prefix);
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  const std::size_t dash = name.find('-');
  // With "4321-AbC123" left after the prefix, the dash is at 4 and 11 - 4 - 1 gives the 6
  // characters required at the end.
  if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 6) return std::nullopt;
  long pid = 0;
  for (const char c : name.substr(0, dash)) {
    // The limit is tested before multiplying, so the largest result is 100'000'000 * 10 + 9, which
    // still fits a 32-bit process id.
    if (c < '0' || c > '9' || pid > 100'000'000) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  // Zero is no single process: kill would take it as the caller's whole process group.
  return pid > 0 ? std::optional(pid) : std::nullopt;
}

}  // namespace

Result<RuntimeParent> choose_runtime_parent(const std::optional<std::string>& xdg_runtime_dir,
                                            const fs::path& memory_fallback) {
  // Keeps the reason the first choice was turned down, for use in either the error or the notice
  // that comes with the fallback.
  std::string why;
  if (!xdg_runtime_dir || xdg_runtime_dir->empty()) {
    why = "XDG_RUNTIME_DIR is not set";
  } else if ((*xdg_runtime_dir)[0] != '/') {
    why = "XDG_RUNTIME_DIR is not an absolute path";
  } else if (const auto reason = unfit(*xdg_runtime_dir)) {
    why = "the runtime folder " + *xdg_runtime_dir + " is refused: " + *reason;
  } else {
    // No notice goes with the preferred folder; only the fallback carries one.
    return RuntimeParent{*xdg_runtime_dir, std::nullopt};
  }
  if (const auto reason = unfit_shared(memory_fallback)) {
    return fail(why + ", and " + memory_fallback.string() + " cannot stand in for it: " + *reason +
                ". Nothing of the window is put on disk instead.");
  }
  return RuntimeParent{memory_fallback, why + "; the window keeps its throwaway files in memory, in " +
                                            memory_fallback.string() + ", instead."};
}

// Signal 0 delivers nothing and only tests that the process exists. EPERM means it exists but
// belongs to someone else, so it counts as running.
bool process_is_running(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

int remove_stale_throwaways(const fs::path& parent, const std::function<bool(long)>& running) {
  const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return 0;
  DIR* listing = ::fdopendir(folder);
  if (listing == nullptr) {
    ::close(folder);
    return 0;
  }
  // Names are collected first and removed after the listing is closed, because changing a folder
  // while reading it makes the listing unreliable.
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(listing)) {
    const auto pid = pid_of(entry->d_name);
    if (!pid) continue;
    struct stat info{};
    // The entry itself: a link is never followed, and only this user's own folders count.
    if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    // This process's own folder is kept whatever running says. If an old id is now used by another
    // process, the leftover stays until a later call finds that id free.
    if (*pid == static_cast<long>(::getpid()) || running(*pid)) continue;
    stale.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  int removed = 0;
  for (const std::string& name : stale) {
    std::error_code error;
    fs::remove_all(parent / name, error);  // removes links inside, never what they point at
    // A folder that could not be removed completely is not counted, and the others are still
    // tried.
    if (!error) ++removed;
  }
  return removed;
}

Result<ThrowawayFolder> ThrowawayFolder::create(const fs::path& parent) {
  std::string pattern = (parent / (std::string(throwaway_prefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so pattern then holds the real path. Their
  // number must match the 6 that pid_of expects, or leftovers would not be recognised.
  if (::mkdtemp(pattern.data()) == nullptr) return fail(system_text(errno));  // mode 0700
  return ThrowawayFolder(pattern);
}

// Clearing the path makes a second call do nothing. Errors are ignored; what remains can be picked
// up by remove_stale_throwaways once this process has ended.
void ThrowawayFolder::remove() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  path_.clear();
}

}  // namespace velmora_red_lib::platform
