/*
 * Turns posted page pictures into a redacted PDF and sends the file back as the response to the
 * same request. The method, token and body checks come first, then the body is split into a job
 * for the writer thread. The result returns through an idle callback, as PDF bytes on success and
 * as a JSON reply on failure.
 */
#include "pdfout_scheme.hpp"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/bridge/ocr_upload.hpp"
#include "scheme_response.hpp"

namespace velmora_red_lib::platform {

namespace {

using namespace pdfout;

// Wraps the message as a failed CommandReply, so an error here has the same JSON shape as a failed
// command.
void answer_error(WebKitURISchemeRequest* request, guint status, const char* reason, std::string message) {
  respond(request, status, reason, to_reply_json(CommandReply{false, std::move(message)}), "application/json",
          Caching::none);
}

// The OCR route's refusals, in this route's words.
void refuse(WebKitURISchemeRequest* request, UploadRefused why) {
  std::string message;
  switch (why) {
    case UploadRefused::not_post: message = "pdf: page pictures are sent with POST"; break;
    case UploadRefused::unknown_token: message = "pdf: this upload path is unknown, used or expired"; break;
    case UploadRefused::no_body: message = "pdf: the request carried no page pictures"; break;
    case UploadRefused::too_large:
      // The shift turns bytes into whole MiB, rounding down: 3145728 >> 20 gives 3.
      message = "pdf: the page pictures are larger than " + std::to_string(pdfout_upload_max_bytes >> 20) + " MiB";
      break;
  }
  answer_error(request, static_cast<guint>(http_status(why)), http_reason(why), std::move(message));
}

// Carries the outcome from the writer thread to the window's thread; the destroy callback below
// releases both it and the request.
struct Writing {
  WebKitURISchemeRequest* request;  // a reference of its own
  Result<RedactedPdf> result;
};

}  // namespace

bool serve_pdf_upload(WebKitURISchemeRequest* request, std::string_view path, PdfUploads& uploads,
                      PdfOutService& writer) {
  if (!path.starts_with(pdfout_upload_prefix)) return false;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (method == nullptr || std::strcmp(method, "POST") != 0) {
    refuse(request, UploadRefused::not_post);
    return true;
  }
  const std::optional<PdfUploadGrant> grant = uploads.redeem(path.substr(pdfout_upload_prefix.size()));
  if (!grant) {
    refuse(request, UploadRefused::unknown_token);
    return true;
  }
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  if (body == nullptr) {
    refuse(request, UploadRefused::no_body);
    return true;
  }
  std::optional<std::vector<std::uint8_t>> pictures = read_request_body(body, pdfout_upload_max_bytes);
  g_object_unref(body);
  if (!pictures) {
    refuse(request, UploadRefused::too_large);
    return true;
  }
  // The grant and the raw bytes together give the job. The posted buffer is freed before the job
  // is queued, so a PdfJob must not point into it.
  Result<PdfJob> job = split_posted_pages(*grant, *pictures);
  pictures.reset();
  if (!job) {
    answer_error(request, 400, "Bad Request", job.error());
    return true;
  }

  // Written on the writer thread; answered on the window's thread, where WebKit wants it.
  g_object_ref(request);
  // The reference taken above keeps the request alive while the job waits and runs; the callback
  // passes it on to the Writing record.
  writer.submit(std::move(job).value(), [request](Result<RedactedPdf> result) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* writing = static_cast<Writing*>(data);
          // The page tells the two outcomes apart by status and type: 200 with application/pdf, or
          // 422 with application/json.
          if (writing->result) {
            const auto& bytes = writing->result.value().bytes;
            respond(writing->request, 200, "OK", std::string(bytes.begin(), bytes.end()), "application/pdf",
                    Caching::none);
          } else {
            answer_error(writing->request, 422, "Unprocessable Content", writing->result.error());
          }
          return G_SOURCE_REMOVE;
        },
        new Writing{request, std::move(result)},
        [](gpointer data) {
          // Runs once the source is removed, so the request is released on the one path shared by
          // success and failure.
          auto* writing = static_cast<Writing*>(data);
          g_object_unref(writing->request);
          delete writing;
        });
  });
  return true;
}

}  // namespace velmora_red_lib::platform
