#pragma once
// The files of a drop, found the way the page's own folder walk finds them: folders expanded
// depth-first, hidden names and symbolic links left out, unreadable entries named. The walk goes
// through descriptors from the folder each item was dropped from, never by name again, and that
// folder stays open with each file found, so a later read can go back to the same place.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.hpp"
#include "platform/folder.hpp"

namespace velmora_red_lib::drop {

struct DroppedFile {
  std::string name;  // relative to the folder the item was dropped from: "minutes/2024/june.txt"
  std::string path;  // absolute, as found on disk
  std::uint64_t size;
  std::shared_ptr<const platform::OpenFolder> base;  // the folder the item was dropped from, held open
  platform::FileIdentity identity;                   // of the file as it was listed
};

struct DropListing {
  std::vector<DroppedFile> files;
  /// Names of what could not be read: a file's own name, a folder's name followed by "/".
  std::vector<std::string> failures;
};

/// Expands the dropped paths in order. An entry whose name begins with "." is skipped with
/// everything under it, and so is an Office lock file ("~$…") inside a dropped folder; symbolic links are never followed or listed; entries that are neither
/// regular files nor folders (devices, sockets, pipes) are passed over. A folder's entries are
/// visited in byte order of their names. A file that cannot be opened for reading, or a folder
/// whose listing fails, goes into the failures; what was found before a failure stays.
DropListing list_dropped_paths(const std::vector<std::string>& paths);

}  // namespace velmora_red_lib::drop
