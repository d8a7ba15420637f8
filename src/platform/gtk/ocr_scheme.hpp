#pragma once
// Reads page images posted to the app's own scheme (see lib/bridge/ocr_upload.hpp):
//   POST velmora://app/ocr/<token>  →  200 with the words once the OCR thread has read the image,
//   or 405, 403, 400, 413, 503 (too many pages in flight) at once, each with a reply text saying why.

#include <string_view>

#include <webkit2/webkit2.h>

#include "lib/bridge/ocr_upload.hpp"

namespace velmora_red_lib {
class OcrService;
}

namespace velmora_red_lib::platform {

/// Answers `request` when `path` is under the upload prefix and returns true; false otherwise.
bool serve_ocr_upload(WebKitURISchemeRequest* request, std::string_view path, OcrUploads& uploads,
                      PagesInFlight& in_flight, OcrService& ocr);

}  // namespace velmora_red_lib::platform
