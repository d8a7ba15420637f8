#pragma once
// Writes files whose bytes are posted to the app's own scheme (see lib/bridge/save_upload.hpp):
//   POST velmora://app/save/<token>  →  200 with the write's reply text, or 405, 403 at once.

#include <string_view>

#include <webkit2/webkit2.h>

#include "lib/bridge/save_upload.hpp"

namespace velmora_red_lib::platform {

/// Answers `request` when `path` is under the save prefix and returns true; false otherwise.
bool serve_save_upload(WebKitURISchemeRequest* request, std::string_view path, SaveUploads& uploads,
                       const PickedPaths& picked);

}  // namespace velmora_red_lib::platform
