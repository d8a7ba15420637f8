#include "ocr_scheme.hpp"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scheme_response.hpp"

namespace velmora_red_lib::platform {

namespace {

// WebKit hands the body over already held in memory, so reading it here does not wait on anything.
// None when it runs past the bound; empty when there is none.
std::optional<std::vector<std::uint8_t>> read_body(WebKitURISchemeRequest* request) {
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);  // a reference of our own
  if (body == nullptr) return std::vector<std::uint8_t>();
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[1 << 16];
  for (;;) {
    const gssize n = g_input_stream_read(body, chunk, sizeof chunk, nullptr, nullptr);
    if (n <= 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > ocr_upload_max_bytes) {
      g_object_unref(body);
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  g_object_unref(body);
  return bytes;
}

struct Answer {
  WebKitURISchemeRequest* request;  // a reference of its own
  guint status;
  const char* reason;
  std::string reply;
};

}  // namespace

bool serve_ocr_upload(WebKitURISchemeRequest* request, std::string_view path, OcrUploads& uploads,
                      PagesInFlight& in_flight, OcrService& ocr) {
  if (!path.starts_with(ocr_upload_prefix)) return false;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const bool is_post = method != nullptr && std::strcmp(method, "POST") == 0;
  // A refusal comes at once and a page's words later on the OCR thread; both are answered from the
  // window's main loop, where WebKit wants it, the request kept alive until then.
  g_object_ref(request);
  receive_posted_page(ocr, uploads, in_flight, is_post, path.substr(ocr_upload_prefix.size()),
                      [request] { return read_body(request); },
                      [request](int status, const char* reason, std::string reply) {
                        g_idle_add_full(
                            G_PRIORITY_DEFAULT,
                            [](gpointer data) -> gboolean {
                              auto* a = static_cast<Answer*>(data);
                              respond(a->request, a->status, a->reason, std::move(a->reply), "application/json",
                                      Caching::none);
                              return G_SOURCE_REMOVE;
                            },
                            new Answer{request, static_cast<guint>(status), reason, std::move(reply)},
                            [](gpointer data) {
                              auto* a = static_cast<Answer*>(data);
                              g_object_unref(a->request);
                              delete a;
                            });
                      });
  return true;
}

}  // namespace velmora_red_lib::platform
