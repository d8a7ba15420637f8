#pragma once
// The reply that reading one page image gives the page, as JSON:
//   {"width":…,"height":…,"meanConfidence":…,
//    "words":[{"text":"Ada","conf":96.1,"box":[l,t,r,b],"line":0,"para":0},…]}
// Page images arrive as raw bytes posted to the app's scheme (lib/bridge/ocr_upload.hpp) and are
// read on the OCR thread, so a completion or a status poll never waits behind a page, nor a page
// behind them.

#include <nlohmann/json.hpp>

#include "lib/ocr/ocr_page.hpp"

namespace velmora_red_lib {

nlohmann::ordered_json to_json(const OcrPage& page);

}  // namespace velmora_red_lib
