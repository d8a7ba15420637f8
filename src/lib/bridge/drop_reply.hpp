#pragma once
// The drop manifest as the page receives it from the "drop_take" message.

#include <nlohmann/json.hpp>

#include "lib/drop/drop_manifest.hpp"

namespace velmora_red_lib {

/// {"files":[{"name","size","token"}…],"failures":[…],"refused":bool}
nlohmann::ordered_json drop_manifest_json(const drop::DropManifest& manifest);

}  // namespace velmora_red_lib
