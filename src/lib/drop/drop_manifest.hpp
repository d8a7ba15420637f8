#pragma once
// What the page is told of a drop: each readable file's relative name, size and read token, and
// the names that could not be read. The bytes themselves never travel in this answer.

#include <cstdint>
#include <string>
#include <vector>

#include "lib/drop/drop_tokens.hpp"

namespace velmora_red_lib::drop {

struct ManifestEntry {
  std::string name;  // relative: "minutes/2024/june.txt"
  std::uint64_t size;
  std::string token;
};

struct DropManifest {
  std::vector<ManifestEntry> files;
  std::vector<std::string> failures;
  /// The drag began inside this process (the page's own drag): nothing of it is read.
  bool refused = false;
  /// The tokens' set, to be handed over when the page takes this manifest; none for no drop.
  DropTokens::SetId set = 0;
};

/// Lists the dropped paths and issues one token per file found, in a set of their own that is
/// not yet handed over.
DropManifest make_drop_manifest(const std::vector<std::string>& paths, DropTokens& tokens);

}  // namespace velmora_red_lib::drop
