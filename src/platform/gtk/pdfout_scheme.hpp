#pragma once
// Takes the page pictures of a redacted PDF posted to the app's own scheme (see lib/pdfout/pdf_upload.hpp):
//   POST velmora://app/pdfout/<token>  →  200 with the written file once the writer thread is done,
//   422 with why it could not be written, or 405, 403, 400, 413 at once, as the OCR route answers.

#include <string_view>

#include <webkit2/webkit2.h>

#include "lib/pdfout/pdf_upload.hpp"

namespace velmora_red_lib::platform {

/// Answers `request` when `path` is under the upload prefix and returns true; false otherwise.
bool serve_pdf_upload(WebKitURISchemeRequest* request, std::string_view path, pdfout::PdfUploads& uploads,
                      pdfout::PdfOutService& writer);

}  // namespace velmora_red_lib::platform
