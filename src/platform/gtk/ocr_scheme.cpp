/*
 * Turns a page image posted under the upload prefix into a reply from the OCR service. Method,
 * token and body are checked in that order, and the first failure is answered at once. A request
 * that passes is answered later from an idle callback, which gets the request and the reply text
 * in one heap record.
 */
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

void answer(WebKitURISchemeRequest* request, guint status, const char* reason, std::string text) {
  respond(request, status, reason, std::move(text), "application/json", Caching::none);
}

void refuse(WebKitURISchemeRequest* request, UploadRefused why) {
  answer(request, static_cast<guint>(http_status(why)), http_reason(why), refusal_reply(why));
}

struct Reading {
  WebKitURISchemeRequest* request;  // a reference of its own
  std::string reply;
};

}  // namespace

bool serve_ocr_upload(WebKitURISchemeRequest* request, std::string_view path, OcrUploads& uploads, OcrService& ocr) {
  if (!path.starts_with(ocr_upload_prefix)) return false;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // Checked before the token is redeemed, so a request with another method leaves the grant
  // untouched.
  if (method == nullptr || std::strcmp(method, "POST") != 0) {
    refuse(request, UploadRefused::not_post);
    return true;
  }
  const std::optional<OcrUploadGrant> grant = uploads.redeem(path.substr(ocr_upload_prefix.size()));
  if (!grant) {
    refuse(request, UploadRefused::unknown_token);
    return true;
  }
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  if (body == nullptr) {
    refuse(request, UploadRefused::no_body);
    return true;
  }
  std::optional<std::vector<std::uint8_t>> image = read_request_body(body, ocr_upload_max_bytes);
  g_object_unref(body);
  // Empty here means the limit was passed; a body of exactly ocr_upload_max_bytes still goes
  // through.
  if (!image) {
    refuse(request, UploadRefused::too_large);
    return true;
  }
  if (image->empty()) {
    refuse(request, UploadRefused::no_body);
    return true;
  }

  // Read on the OCR thread; answered on the window's thread, where WebKit wants it.
  g_object_ref(request);
  // The callback takes over the reference added above, so it must run once for each request. It
  // only builds the reply text and queues the idle source.
  read_posted_page(ocr, *grant, std::move(*image), [request](CommandReply reply) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* reading = static_cast<Reading*>(data);
          // The status is 200 whatever the CommandReply holds, so the page has to look in the
          // reply text for a failed reading.
          answer(reading->request, 200, "OK", std::move(reading->reply));
          return G_SOURCE_REMOVE;
        },
        new Reading{request, to_reply_json(reply)},
        [](gpointer data) {
          // GLib calls this when the source is removed, after the answer was sent, so the request
          // stays alive throughout it.
          auto* reading = static_cast<Reading*>(data);
          g_object_unref(reading->request);
          delete reading;
        });
  });
  return true;
}

}  // namespace velmora_red_lib::platform
