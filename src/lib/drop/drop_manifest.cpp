/*
 * Turns a drop into what the page is told: the paths are listed first, then a token is issued for
 * each file found, and a file left without a token joins the failures.
 */
#include "lib/drop/drop_manifest.hpp"

#include <utility>

#include "lib/drop/drop_listing.hpp"

namespace velmora_red_lib::drop {

namespace {

std::string base_name(const std::string& relative) {
  const std::size_t slash = relative.rfind('/');
  return slash == std::string::npos ? relative : relative.substr(slash + 1);
}

}  // namespace

DropManifest make_drop_manifest(const std::vector<std::string>& paths, DropTokens& tokens) {
  DropListing listing = list_dropped_paths(paths);
  DropManifest manifest;
  manifest.set = tokens.open_set();
  manifest.failures = std::move(listing.failures);
  for (DroppedFile& file : listing.files) {
    // The name is copied into the grant because both outcomes below still need it; the folder
    // handle can be moved.
    std::optional<std::string> token = tokens.issue(manifest.set, {std::move(file.base), file.name, file.identity});
    if (!token) {
      manifest.failures.push_back(base_name(file.name));
      continue;
    }
    manifest.files.push_back({std::move(file.name), file.size, *std::move(token)});
  }
  return manifest;
}

}  // namespace velmora_red_lib::drop
