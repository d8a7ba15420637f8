#include "drop_scheme.hpp"

#include <gio/gunixinputstream.h>

#include <optional>
#include <string>

#include "scheme_response.hpp"

namespace velmora_red_lib::platform {

namespace {

void refuse(WebKitURISchemeRequest* request, guint status, const char* reason) {
  respond(request, status, reason, std::string(), "application/octet-stream", Caching::none);
}

}  // namespace

bool serve_drop_request(WebKitURISchemeRequest* request, std::string_view path, drop::DropTokens& tokens) {
  if (!path.starts_with(drop_path_prefix)) return false;
  const std::optional<drop::DropGrant> grant = tokens.redeem(path.substr(drop_path_prefix.size()));
  if (!grant) {
    refuse(request, 403, "Forbidden");
    return true;
  }
  // Reached again below the folder held since the drop was listed, no link followed at any
  // step, and only while it is the very file that was listed; streamed rather than read whole.
  auto opened = drop::open_granted(*grant);
  const auto info = opened ? std::optional(opened.value().identity()) : std::nullopt;
  if (!info || !*info) {
    refuse(request, 404, "Not Found");
    return true;
  }
  const int fd = opened.value().release();
  GInputStream* stream = g_unix_input_stream_new(fd, TRUE);
  respond(request, 200, "OK", stream, static_cast<gint64>(info->value().size), "application/octet-stream", Caching::none);
  g_object_unref(stream);
  return true;
}

}  // namespace velmora_red_lib::platform
