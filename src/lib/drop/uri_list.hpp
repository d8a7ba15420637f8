#pragma once
// What a file manager's drag carries: a text/uri-list (RFC 2483), turned into local paths.

#include <string>
#include <string_view>
#include <vector>

namespace velmora_red_lib::drop {

/// The local paths named by a text/uri-list, in order: one URI a line (CR LF or LF), lines
/// beginning with "#" are comments. Only file: URIs of this machine count (no host, or
/// "localhost"); any other URI is passed over, and so is one whose path is not absolute, carries
/// a raw "?" or "#", a broken or NUL escape.
std::vector<std::string> local_paths_from_uri_list(std::string_view text);

}  // namespace velmora_red_lib::drop
