#include "lib/drop/drop_listing.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace velmora_red_lib::drop {

namespace {

namespace fs = std::filesystem;
using platform::EntryKind;
using platform::OpenFolder;

bool hidden(const std::string& name) { return !name.empty() && name.front() == '.'; }

// Word, Excel and PowerPoint keep "~$<name>" beside a document while it is open: a few bytes naming who
// holds it, never the document. Inside a folder they are left out like hidden files; one dropped by
// itself still goes to the page, which refuses it with its reason.
bool office_lock_file(const std::string& name) { return name.rfind("~$", 0) == 0; }

struct WalkState {
  std::shared_ptr<const OpenFolder> base;
  fs::path base_path;
  DropListing& out;
};

void visit(const OpenFolder& parent, const std::string& name, EntryKind kind, const std::string& relative, bool in_folder,
           WalkState& walk) {
  if (name.empty() || hidden(name)) return;
  if (in_folder && kind == EntryKind::file && office_lock_file(name)) return;
  if (kind == EntryKind::file) {
    // Opened (close-on-exec, never blocking, no link followed) to know it can be read, and to
    // learn the identity a later read must find again.
    const auto opened = parent.open_file_below(name);
    const auto identity = opened ? std::optional(opened.value().identity()) : std::nullopt;
    if (!identity || !*identity) {
      walk.out.failures.push_back(name);
      return;
    }
    const platform::FileIdentity& found = identity->value();
    walk.out.files.push_back({relative, (walk.base_path / relative).string(), found.size, walk.base, found});
    return;
  }
  if (kind != EntryKind::folder) return;  // symbolic links, devices, sockets, pipes

  const auto folder = parent.open_folder(name);
  auto listed = folder ? std::optional(folder.value().entries()) : std::nullopt;
  if (!listed || !*listed) {
    walk.out.failures.push_back(name + "/");
    return;
  }
  std::vector<platform::FolderEntry> children = std::move(listed->value());
  std::sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& child : children) visit(folder.value(), child.name, child.kind, relative + "/" + child.name, true, walk);
}

}  // namespace

DropListing list_dropped_paths(const std::vector<std::string>& paths) {
  DropListing out;
  std::map<fs::path, std::shared_ptr<const OpenFolder>> bases;  // one descriptor per folder dropped from
  for (const std::string& dropped : paths) {
    fs::path item = fs::path(dropped).lexically_normal();
    if (item.filename().empty()) item = item.parent_path();  // "/folder/" names "folder"
    const std::string name = item.filename().string();
    if (name.empty() || hidden(name)) continue;

    const fs::path base_path = item.parent_path();
    auto& base = bases[base_path];
    if (!base) {
      auto opened = platform::open_folder(base_path);
      if (opened) base = std::make_shared<const OpenFolder>(std::move(opened.value()));
    }
    const auto kind = base ? std::optional(base->kind_of(name)) : std::nullopt;
    if (!kind || !*kind) {
      out.failures.push_back(name);
      continue;
    }
    WalkState walk{base, base_path, out};
    visit(*base, name, kind->value(), name, false, walk);
  }
  return out;
}

}  // namespace velmora_red_lib::drop
