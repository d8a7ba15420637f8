#include "save_scheme.hpp"

#include <cstring>
#include <optional>
#include <string>

#include "scheme_response.hpp"

namespace velmora_red_lib::platform {

bool serve_save_upload(WebKitURISchemeRequest* request, std::string_view path, SaveUploads& uploads,
                       const PickedPaths& picked) {
  if (!path.starts_with(save_upload_prefix)) return false;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const bool is_post = method != nullptr && std::strcmp(method, "POST") == 0;
  // The body is opened only when the lib asks for its first piece, after the token and path passed.
  // It is read and released here, on the window's thread: WebKit's body stream shares its data with
  // the request, whose references are not to be touched from another thread.
  GInputStream* body = nullptr;
  bool opened = false;
  const ByteSource source = [&](std::uint8_t* buffer, std::size_t size) -> std::optional<std::size_t> {
    if (!opened) {
      opened = true;
      body = webkit_uri_scheme_request_get_http_body(request);  // a reference of our own
    }
    if (body == nullptr) return 0;  // an empty file
    const gssize n = g_input_stream_read(body, buffer, size, nullptr, nullptr);
    if (n < 0) return std::nullopt;
    return static_cast<std::size_t>(n);
  };
  SaveAnswer answer = receive_posted_save(uploads, picked, is_post, path.substr(save_upload_prefix.size()), source);
  if (body != nullptr) g_object_unref(body);
  respond(request, static_cast<guint>(answer.status), answer.reason, std::move(answer.reply), "application/json",
          Caching::none);
  return true;
}

}  // namespace velmora_red_lib::platform
