#pragma once
// Serves a dropped file's bytes to the page under its single-use token:
//   GET velmora://app/drop/<token>  →  200 with the file streamed from disk, or 403 for a token
//   that is unknown, spent or expired, 404 when the file can no longer be opened.

#include <string_view>

#include <webkit2/webkit2.h>

#include "lib/drop/drop_tokens.hpp"

namespace velmora_red_lib::platform {

/// Where the page fetches dropped files; the token follows.
inline constexpr std::string_view drop_path_prefix = "/drop/";

/// Answers `request` when `path` is under the drop prefix and returns true; false otherwise.
bool serve_drop_request(WebKitURISchemeRequest* request, std::string_view path, drop::DropTokens& tokens);

}  // namespace velmora_red_lib::platform
