/*
 * Builds the page's JSON from a drop manifest: each file gives its name, size and token, while
 * failures and refused pass through unchanged.
 */
#include "lib/bridge/drop_reply.hpp"

namespace velmora_red_lib {

nlohmann::ordered_json drop_manifest_json(const drop::DropManifest& manifest) {
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const drop::ManifestEntry& file : manifest.files)
    files.push_back({{"name", file.name}, {"size", file.size}, {"token", file.token}});
  return {{"files", std::move(files)}, {"failures", manifest.failures}, {"refused", manifest.refused}};
}

}  // namespace velmora_red_lib
