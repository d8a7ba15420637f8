#include "drop_scheme.hpp"

#include <fcntl.h>
#include <gio/gunixinputstream.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // The file was a regular file when the drop was listed; it must still be one, reached without
  // following a link, and it is streamed from disk rather than read whole.
  const int fd = ::open(grant->path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    refuse(request, 404, "Not Found");
    return true;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  GInputStream* stream = g_unix_input_stream_new(fd, TRUE);
  respond(request, 200, "OK", stream, static_cast<gint64>(info.st_size), "application/octet-stream", Caching::none);
  g_object_unref(stream);
  return true;
}

}  // namespace velmora_red_lib::platform
