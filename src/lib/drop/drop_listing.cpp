#include "lib/drop/drop_listing.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/file.hpp"

namespace velmora_red_lib::drop {

namespace {

namespace fs = std::filesystem;

bool hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Word, Excel and PowerPoint keep "~$<name>" beside a document while it is open: a few bytes naming who
// holds it, never the document. Inside a folder they are left out like hidden files; one dropped by
// itself still goes to the page, which refuses it with its reason.
bool office_lock_file(const std::string& name) { return name.rfind("~$", 0) == 0; }

// Through the platform seam, like every file the host opens: close-on-exec, never blocking.
bool can_open(const fs::path& path) { return platform::open_regular_for_reading(path).ok(); }

void visit(const fs::path& path, const std::string& name, const std::string& relative, bool in_folder, DropListing& out) {
  if (name.empty() || hidden(name)) return;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error) {
    out.failures.push_back(name);
    return;
  }
  if (fs::is_regular_file(status)) {
    if (in_folder && office_lock_file(name)) return;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || !can_open(path)) {
      out.failures.push_back(name);
      return;
    }
    out.files.push_back({relative, path.string(), static_cast<std::uint64_t>(size)});
    return;
  }
  if (!fs::is_directory(status)) return;  // symbolic links, devices, sockets, pipes

  std::vector<std::string> children;
  fs::directory_iterator it(path, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) children.push_back(it->path().filename().string());
  std::sort(children.begin(), children.end());
  for (const std::string& child : children) visit(path / child, child, relative + "/" + child, true, out);
  if (error) out.failures.push_back(name + "/");
}

}  // namespace

DropListing list_dropped_paths(const std::vector<std::string>& paths) {
  DropListing out;
  for (const std::string& dropped : paths) {
    const fs::path path = fs::path(dropped).lexically_normal();
    std::string name = path.filename().string();
    if (name.empty()) name = path.parent_path().filename().string();  // "/folder/" names "folder"
    visit(path, name, name, false, out);
  }
  return out;
}

}  // namespace velmora_red_lib::drop
