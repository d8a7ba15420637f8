/*
 * Builds the responses for the scheme handlers and reads posted bodies into memory. The text
 * overload wraps its string in a memory stream and calls the stream overload, so the headers are
 * set in one place.
 */
#include "scheme_response.hpp"

#include <utility>

#include "app_context.hpp"

namespace velmora_red_lib::platform {

// The caller keeps its own reference to the body stream and drops it after this returns.
void respond(WebKitURISchemeRequest* request, guint status, const char* reason, GInputStream* body, gint64 length,
             std::string_view mime, Caching caching) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(body, length);
  webkit_uri_scheme_response_set_status(response, status, reason);
  // A string_view need not end in a null byte, which the C calls below require.
  const std::string type(mime);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", std::string(content_security_policy).c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  // Other Caching values add no Cache-Control header at all.
  if (caching == Caching::none) soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

void respond(WebKitURISchemeRequest* request, guint status, const char* reason, std::string body,
             std::string_view mime, Caching caching) {
  // WebKit may read the stream after this function returns, so the text moves to the heap. The
  // GBytes points into it without a copy and deletes it with its last reference.
  auto* owned = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  respond(request, status, reason, stream, static_cast<gint64>(g_bytes_get_size(bytes)), mime, caching);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Blocks until the body ends or passes the limit; the stream stays the caller's to release.
std::optional<std::vector<std::uint8_t>> read_request_body(GInputStream* body, std::size_t max_bytes) {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
  for (;;) {
    const gssize n = g_input_stream_read(body, chunk.data(), chunk.size(), nullptr, nullptr);
    if (n <= 0) break;
    // Tested before the insert, so the buffer never exceeds the limit. With a limit of 100000,
    // reads of 65536 and 34464 bytes just fit; one byte more returns nullopt.
    if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) return std::nullopt;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
  }
  return bytes;
}

}  // namespace velmora_red_lib::platform
