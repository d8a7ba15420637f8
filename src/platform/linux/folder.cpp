/*
 * Lists a folder and opens what lies in it through a held descriptor, so names are resolved from
 * that folder even if its path is renamed meanwhile. The free open_folder makes the first
 * OpenFolder from a path; its methods then go down from there without following links.
 * open_file_below checks the relative path, walks it with one kernel call or step by step, and
 * passes the descriptor to keep_regular, which accepts regular files only.
 */
#include "platform/folder.hpp"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora_red_lib::platform {
namespace {

// A failure must never carry code 0, which would read as success, so an errno of 0 becomes EIO.
std::error_code last_error() { return {errno != 0 ? errno : EIO, std::generic_category()}; }
std::error_code error_of(int code) { return {code, std::generic_category()}; }

constexpr int folder_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Opening a pipe for reading would wait for a writer: never wait, then look at what opened.
constexpr int file_flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// The link case can only arise when the mode was read without following links, as kind_of does.
// Pipes, sockets and devices are all other.
EntryKind kind_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::file;
  if (S_ISDIR(mode)) return EntryKind::folder;
  if (S_ISLNK(mode)) return EntryKind::link;
  return EntryKind::other;
}

bool is_plain_component(std::string_view part) { return !part.empty() && part != "." && part != ".."; }

// Takes ownership of the handle at once, so each refusal below closes it on the way out. The
// non-blocking flag served only the opening and is cleared before the file is handed on.
Result<OpenFile, std::error_code> keep_regular(int handle) {
  OpenFile file(handle);
  struct stat info{};
  if (fstat(handle, &info) != 0) return fail(last_error());
  if (S_ISDIR(info.st_mode)) return fail(error_of(EISDIR));
  if (!S_ISREG(info.st_mode)) return fail(not_a_regular_file());
  const int flags = fcntl(handle, F_GETFL);
  if (flags >= 0) fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  return file;
}

// The kernel's own walk (Linux 5.6 and later): no link, no "..", nothing outside the folder.
int open_beneath(int folder, const std::string& relative) {
  // Starting from zero matters: openat2 rejects a non-zero mode when no file is to be created.
  open_how how{};
  how.flags = static_cast<std::uint64_t>(file_flags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(syscall(SYS_openat2, folder, relative.c_str(), &how, sizeof how));
}

// The same walk one component at a time, for kernels without openat2.
int open_step_by_step(int folder, std::string_view relative) {
  int current = -1;  // -1: still the held folder, which is not ours to close
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = relative.find('/', start);
    const std::string part(relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    const int at = current < 0 ? folder : current;
    const bool last = slash == std::string_view::npos;
    const int next = ::openat(at, part.c_str(), last ? file_flags : folder_flags);
    // close may change errno, and the caller still needs the reason openat failed.
    const int saved = errno;
    if (current >= 0) ::close(current);
    errno = saved;
    if (next < 0 || last) return next;
    current = next;
    start = slash + 1;
  }
}

}  // namespace

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  // Without this test, assigning a folder to itself would close its descriptor and lose it.
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

OpenFolder::~OpenFolder() {
  if (handle_ >= 0) ::close(handle_);
}

Result<EntryKind, std::error_code> OpenFolder::kind_of(std::string_view name) const {
  struct stat info{};
  if (::fstatat(handle_, std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return fail(last_error());
  return kind_of_mode(info.st_mode);
}

Result<std::vector<FolderEntry>, std::error_code> OpenFolder::entries() const {
  // The listing reads through a copy, so the held descriptor keeps its own position and flags.
  const int copy = ::openat(handle_, ".", folder_flags);
  if (copy < 0) return fail(last_error());
  // On success the stream owns the copy, and closedir closes it; only the failure branch has to
  // close it by hand.
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    const auto error = last_error();
    ::close(copy);
    return fail(error);
  }
  std::vector<FolderEntry> out;
  for (;;) {
    // readdir returns null both at the end and on an error, and errno alone tells them apart. It
    // is reset on every pass because kind_of may have left a value, such as ENOENT for an entry
    // that has vanished.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    EntryKind kind = EntryKind::other;
    switch (entry->d_type) {
      case DT_REG: kind = EntryKind::file; break;
      case DT_DIR: kind = EntryKind::folder; break;
      case DT_LNK: kind = EntryKind::link; break;
      // Some file systems do not report a type in the listing, so the entry is looked up by name.
      case DT_UNKNOWN: {
        const auto looked = kind_of(name);
        if (!looked) continue;  // gone since it was listed
        kind = looked.value();
        break;
      }
      default: break;
    }
    out.push_back({std::string(name), kind});
  }
  // Read before closedir can change errno. After an error the entries gathered so far are dropped
  // rather than returned as a full listing.
  const auto error = errno != 0 ? std::optional(last_error()) : std::nullopt;
  ::closedir(dir);
  if (error) return fail(*error);
  return out;
}

Result<OpenFolder, std::error_code> OpenFolder::open_folder(std::string_view name) const {
  // One name only: a slash would let the call reach further down, past the link check that
  // O_NOFOLLOW makes on the last part alone.
  if (!is_plain_component(name) || name.find('/') != std::string_view::npos) return fail(error_of(EINVAL));
  const int handle = ::openat(handle_, std::string(name).c_str(), folder_flags);
  if (handle < 0) return fail(last_error());
  return OpenFolder(handle);
}

Result<OpenFile, std::error_code> OpenFolder::open_file_below(std::string_view relative, Walk walk) const {
  // Every part is checked before anything is opened, so both walks refuse the same paths. "a/../b"
  // fails at its second part, while "/a", "a//b" and "a/" each fail on an empty part.
  for (std::size_t start = 0;;) {
    const std::size_t slash = relative.find('/', start);
    const auto part = relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!is_plain_component(part)) return fail(error_of(EINVAL));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  int handle = walk == Walk::kernel ? open_beneath(handle_, std::string(relative)) : -1;
  // ENOSYS: a kernel before 5.6; EPERM: a system-call filter that does not know the call.
  if (walk == Walk::by_steps || (handle < 0 && (errno == ENOSYS || errno == EPERM))) {
    // Only the two errors above lead here from the kernel walk. Others, such as a missing file or
    // a link on the way, are final, and a second walk does not get to overrule them.
    handle = open_step_by_step(handle_, relative);
  }
  if (handle < 0) return fail(last_error());
  return keep_regular(handle);
}

// Unlike the methods above, this follows links in the path, so a link to a folder is accepted as
// the starting point.
Result<OpenFolder, std::error_code> open_folder(const std::filesystem::path& path) {
  const int handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return fail(last_error());
  return OpenFolder(handle);
}

}  // namespace velmora_red_lib::platform
